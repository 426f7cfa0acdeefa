#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// File names as the file system holds them: bytes, mostly UTF-8. A name whose bytes are
// not valid UTF-8 (a folder named in Latin-1, say) must still be found, shown and
// written back exactly, so each byte that is not part of a valid UTF-8 sequence is held
// in the text as the lone surrogate U+DC00 + byte, which valid UTF-8 can never give, and
// is turned back into that byte when the path goes to the system. Every path of the
// program folder goes through these two functions.
namespace store {

QString decodeNativeName(QByteArrayView bytes);
QByteArray encodeNativeName(QStringView name);
// True when the name holds bytes that are not UTF-8.
bool hasForeignBytes(QStringView name);
// The name as it is shown: each byte that is not UTF-8 as the code page of the list
// files reads it ("Gr\xf6n" shows as "Grön"). Only for showing: the name itself keeps
// its bytes, so that the file is still found under them.
QString shownName(const QString& name);

} // namespace store

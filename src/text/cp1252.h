#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

// Windows-1252, the code page of every text file the program reads and writes.
// Table driven: all 256 bytes decode (the five bytes the code page leaves undefined
// become the C1 control characters of the same value), and every decoded text
// encodes back to the same bytes.
namespace cp1252 {

QChar decodeByte(uchar byte);
QString decode(QByteArrayView bytes);
// Decodes and lower-cases in one pass (the same result as decode(bytes).toLower()).
QString decodeLower(QByteArrayView bytes);
// True when every character of text has a byte in the code page.
bool canEncode(QStringView text);
// Index of the first character without a byte, or -1.
qsizetype firstUnencodable(QStringView text);
// Encodes text; characters without a byte become '?'. Check canEncode first.
QByteArray encode(QStringView text);
// The same bytes written at dst, text.size() of them; returns the end.
char* encodeTo(QStringView text, char* dst);

} // namespace cp1252

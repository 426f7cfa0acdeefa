#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <algorithm>
#include <cstring>
#include <QStringView>

// The order of the sorted lists on screen: alphabetical without regard to letter case,
// Swedish style (å, ä, ö after z; accented letters with their base letter; æ with ä,
// ø with ö, ü with y), spaces and punctuation before digits, digits before letters.
// The key is computed once per item; two items compare by key, then by their text, so
// the order is total and the same on every run.
namespace sortkey {

// Comparing two keys is a plain byte comparison.
QByteArray make(QStringView text);
// Appends the key of text to out and returns its length.
qsizetype appendTo(QByteArray& out, QStringView text);

inline int compareKeys(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const int c = n ? std::memcmp(a.constData(), b.constData(), size_t(n)) : 0;
    if (c != 0)
        return c;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

inline bool less(QByteArrayView keyA, QStringView a, QByteArrayView keyB, QStringView b)
{
    const int c = compareKeys(keyA, keyB);
    if (c != 0)
        return c < 0;
    return a.compare(b) < 0;
}

} // namespace sortkey

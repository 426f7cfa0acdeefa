#pragma once
#include <QString>
#include <QStringView>

// The order of the sorted lists on screen: alphabetical without regard to letter case,
// Swedish style (å, ä, ö after z; accented letters with their base letter; æ with ä,
// ø with ö, ü with y), spaces and punctuation before digits, digits before letters.
// The key is computed once per item; two items compare by key, then by their text, so
// the order is total and the same on every run.
namespace sortkey {

QString make(QStringView text);

inline bool less(const QString& keyA, const QString& a, const QString& keyB, const QString& b)
{
    const int c = QStringView(keyA).compare(QStringView(keyB));
    if (c != 0)
        return c < 0;
    return QStringView(a).compare(QStringView(b)) < 0;
}

} // namespace sortkey

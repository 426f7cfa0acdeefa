/*
 * Builds the running version's texts from major, minor and revision, and works on the key of a
 * version file: publishedKey cuts it out, isWellFormedKey vets it, isNewer ranks it against a
 * running key and newestText shows it.
 */
#include "text/version.h"

#include "text/cp1252.h"

namespace version {

QString shown()
{
    return QString::number(major) + QLatin1Char('.') + QString::number(minor) + QString::number(revision);
}

QString key()
{
    return QString::number(major) + QString::number(minor) + QString::number(revision);
}

QString publishedKey(QByteArrayView fileData, bool* ok)
{
    if (ok)
        *ok = !fileData.isEmpty();
    // Data that starts with a comma or a line end leaves end at 0: the key is empty though ok is
    // true, and isWellFormedKey turns it down.
    qsizetype end = 0;
    while (end < fileData.size() && fileData[end] != ',' && fileData[end] != '\r' && fileData[end] != '\n')
        ++end;
    QByteArrayView field = fileData.first(end);
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!field.isEmpty() && blank(field.front()))
        field = field.sliced(1);
    while (!field.isEmpty() && blank(field.back()))
        field.chop(1);
    return cp1252::decode(field);
}

bool isWellFormedKey(QStringView key)
{
    if (key.isEmpty())
        return false;
    for (QChar c : key) {
        // Only the ASCII digits pass; digits of other scripts fail.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool isNewer(QStringView published, QStringView running)
{
    // QStringView::compare with the default case sensitivity compares UTF-16 code
    // units one by one, and a beginning sorts before the longer text.
    return published.compare(running) > 0;
}

QString newestText(QStringView published)
{
    // "170" becomes "Nyaste version: 1.70".
    QString text = QStringLiteral("Nyaste version: ");
    text += published.left(1);
    text += QLatin1Char('.');
    text += published.right(2);
    return text;
}

} // namespace version

/*
 * Cuts a text to its first line, tests how that line begins or whether it holds an "@", and
 * returns it.
 */
#include "text/cliplink.h"

std::optional<QString> clipboardLink(const QString& clipboardText)
{
    qsizetype end = 0;
    // A text that opens with a line break leaves an empty line, which is no candidate.
    while (end < clipboardText.size() && clipboardText[end] != u'\r' && clipboardText[end] != u'\n')
        ++end;
    QString line = clipboardText.left(end);
    const bool mail = line.contains(u'@');
    const bool candidate = line.startsWith(QLatin1String("http://")) || line.startsWith(QLatin1String("www"))
        || line.startsWith(QLatin1String("ftp:/")) || mail;
    if (!candidate)
        return std::nullopt;
    if (mail && !line.startsWith(QLatin1String("mailto:")))
        line.prepend(QLatin1String("mailto:"));
    return line;
}

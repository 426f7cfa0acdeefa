#include "text/opentarget.h"

QString tidyLinkForOpening(const QString& link)
{
    QString l = link;
    // A drive letter, a colon and a backslash.
    if (l.size() >= 3 && l.mid(1, 2) == QLatin1String(":\\"))
        return l;
    // Paths and schemes of this system that a web prefix would break.
    if (l.startsWith(QLatin1Char('/')) || l.startsWith(QLatin1String("\\\\"))
        || l.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)
        || l.startsWith(QLatin1String("ftp:"), Qt::CaseInsensitive))
        return l;
    if (l.left(4).toLower() == QLatin1String("www."))
        l = QStringLiteral("http://") + l;
    if (l.left(7).toLower() != QLatin1String("mailto:") && l.left(4).toLower() != QLatin1String("http"))
        l = QStringLiteral("http://") + l;
    return l;
}

/*
 * Sorts links into kinds and turns them into an address, a local path or a comparison key,
 * ignoring blanks around them. kindOf tells which of webAddress and localPath fits a link. key
 * needs no such call, since split makes its own web test.
 */
#include "text/pagekey.h"

#include <QUrl>

namespace pagekey {

namespace {

QStringView trimmed(QStringView link)
{
    return link.trimmed();
}

} // namespace

Kind kindOf(QStringView link)
{
    const QStringView s = trimmed(link);
    if (webPrefix(s) >= 0)
        return Kind::Web;
    if (detail::startsWithAscii(s, "file:")) {
        const QUrl url(s.toString());
        // An empty host or localhost means this machine; a file: address with another host becomes
        // Other.
        const bool here = url.host().isEmpty() || url.host().compare(QLatin1StringView("localhost"), Qt::CaseInsensitive) == 0;
        return url.isValid() && here ? Kind::Path : Kind::Other;
    }
    if (s.startsWith(QLatin1Char('/')) && !s.startsWith(QLatin1StringView("//")))
        return Kind::Path;
    return Kind::Other;
}

QString webAddress(QStringView link)
{
    const QStringView s = trimmed(link);
    if (webPrefix(s) == 0)
        return QStringLiteral("http://") + s.toString();
    return s.toString();
}

QString localPath(QStringView link)
{
    const QStringView s = trimmed(link);
    if (detail::startsWithAscii(s, "file:"))
        return QUrl(s.toString()).path(QUrl::FullyDecoded); // kindOf has made sure the host is this machine
    return s.toString();
}

QString key(QStringView link)
{
    const Parts<QStringView> p = split(link, [](char16_t c) { return QChar(c).isSpace(); });
    if (!p.web)
        return p.trimmed.isEmpty() ? QString() : QStringLiteral("o:") + p.trimmed.toString();
    QString out;
    out.reserve(2 + p.host.size() + p.path.size() + p.tail.size());
    out += QLatin1StringView("w:");
    out += p.host.toString().toLower();
    out += p.path;
    out += p.tail;
    return out;
}

} // namespace pagekey

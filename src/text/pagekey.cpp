#include "text/pagekey.h"

#include <QUrl>

namespace pagekey {

namespace {

bool startsWith(QStringView s, QLatin1StringView prefix)
{
    return s.startsWith(prefix, Qt::CaseInsensitive);
}

// The length of the scheme and "//" of a web link, or -1 when it is none.
qsizetype webPrefix(QStringView s)
{
    for (QLatin1StringView p : {QLatin1StringView("http://"), QLatin1StringView("https://")})
        if (startsWith(s, p))
            return p.size();
    if (startsWith(s, QLatin1StringView("www.")))
        return 0;
    return -1;
}

} // namespace

Kind kindOf(QStringView link)
{
    const QStringView s = link.trimmed();
    if (webPrefix(s) >= 0)
        return Kind::Web;
    if (startsWith(s, QLatin1StringView("file:"))) {
        const QUrl url(s.toString());
        return url.isValid() && (url.host().isEmpty() || url.host().compare(QLatin1StringView("localhost"), Qt::CaseInsensitive) == 0)
            ? Kind::Path
            : Kind::Other;
    }
    if (s.startsWith(QLatin1Char('/')) && !s.startsWith(QLatin1StringView("//")))
        return Kind::Path;
    return Kind::Other;
}

QString webAddress(QStringView link)
{
    const QStringView s = link.trimmed();
    if (webPrefix(s) == 0)
        return QStringLiteral("http://") + s.toString();
    return s.toString();
}

QString localPath(QStringView link)
{
    const QStringView s = link.trimmed();
    if (startsWith(s, QLatin1StringView("file:")))
        return QUrl(s.toString()).path(QUrl::FullyDecoded); // kindOf has made sure the host is this machine
    return s.toString();
}

QString key(QStringView link)
{
    const QStringView s = link.trimmed();
    const qsizetype prefix = webPrefix(s);
    if (prefix < 0)
        return s.isEmpty() ? QString() : QStringLiteral("o:") + s.toString();

    const QStringView rest = s.mid(prefix);
    qsizetype hostEnd = 0;
    while (hostEnd < rest.size() && rest[hostEnd] != QLatin1Char('/') && rest[hostEnd] != QLatin1Char('?')
           && rest[hostEnd] != QLatin1Char('#'))
        ++hostEnd;
    QStringView host = rest.left(hostEnd);
    if (host.endsWith(QLatin1StringView(":80")))
        host.chop(3);
    else if (host.endsWith(QLatin1StringView(":443")))
        host.chop(4);
    else if (host.endsWith(QLatin1Char(':')))
        host.chop(1);
    if (startsWith(host, QLatin1StringView("www.")))
        host = host.mid(4);

    // The path ends where the query or the fragment begins; its trailing "/" goes.
    const QStringView tail = rest.mid(hostEnd);
    qsizetype pathEnd = 0;
    while (pathEnd < tail.size() && tail[pathEnd] != QLatin1Char('?') && tail[pathEnd] != QLatin1Char('#'))
        ++pathEnd;
    QStringView path = tail.left(pathEnd);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);

    QString out;
    out.reserve(2 + host.size() + tail.size());
    out += QLatin1StringView("w:");
    out += host.toString().toLower();
    out += path;
    out += tail.mid(pathEnd);
    return out;
}

} // namespace pagekey

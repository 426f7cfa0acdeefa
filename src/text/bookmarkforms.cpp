#include "text/bookmarkforms.h"

#include "text/cp1252.h"
#include "text/opentarget.h"

#include <QUrl>

namespace bookmarks {
namespace {

void appendPercentEncoded(QString& out, QStringView run)
{
    static const char hex[] = "0123456789ABCDEF";
    for (const char byte : run.toUtf8()) {
        const auto b = static_cast<unsigned char>(byte);
        out += QLatin1Char('%');
        out += QLatin1Char(hex[b >> 4]);
        out += QLatin1Char(hex[b & 0xF]);
    }
}

// Letters that no decomposition takes apart.
QString nearestByTable(char32_t c)
{
    switch (c) {
    case U'ł':
        return QStringLiteral("l");
    case U'Ł':
        return QStringLiteral("L");
    case U'đ':
        return QStringLiteral("d");
    case U'Đ':
        return QStringLiteral("D");
    case U'ħ':
        return QStringLiteral("h");
    case U'Ħ':
        return QStringLiteral("H");
    case U'ı':
        return QStringLiteral("i");
    case U'ŧ':
        return QStringLiteral("t");
    case U'Ŧ':
        return QStringLiteral("T");
    case U'‐':
    case U'‑':
    case U'‒':
    case U'―':
    case U'−':
        return QStringLiteral("-");
    default:
        return QString();
    }
}

bool isInvisible(QChar::Category category)
{
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing
        || category == QChar::Mark_SpacingCombining || category == QChar::Other_Format;
}

// The nearest text in the code page for one character outside it.
QString nearest(char32_t c)
{
    if (isInvisible(QChar::category(c)))
        return QString();
    if (const QString t = nearestByTable(c); !t.isEmpty())
        return t;
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    QString kept;
    for (const QChar d : decomposed)
        if (!isInvisible(d.category()))
            kept.append(d);
    return !kept.isEmpty() && cp1252::canEncode(kept) ? kept : QStringLiteral("?");
}

bool startsWithAny(const QString& s, std::initializer_list<const char*> prefixes)
{
    for (const char* p : prefixes)
        if (s.startsWith(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

bool isDrivePath(const QString& s)
{
    return s.size() >= 3 && s.at(0).isLetter() && s.at(0).unicode() < 0x80 && s.at(1) == QLatin1Char(':')
        && (s.at(2) == QLatin1Char('\\') || s.at(2) == QLatin1Char('/'));
}

QString fileAddress(const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("file"));
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.startsWith(QLatin1String("//"))) { // a network path: its server is the host
        const qsizetype slash = p.indexOf(QLatin1Char('/'), 2);
        url.setHost(p.mid(2, slash < 0 ? -1 : slash - 2));
        url.setPath(slash < 0 ? QStringLiteral("/") : p.mid(slash), QUrl::DecodedMode);
    } else {
        url.setPath(p.startsWith(QLatin1Char('/')) ? p : QLatin1Char('/') + p, QUrl::DecodedMode);
    }
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

QString schemeOf(const QString& address)
{
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    if (colon < 1)
        return QString();
    for (qsizetype i = 0; i < colon; ++i) {
        const char16_t c = address.at(i).unicode();
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other))
            return QString();
    }
    return address.left(colon).toLower();
}

QString cleanAddress(const QString& href)
{
    QString a;
    a.reserve(href.size());
    for (const QChar c : href)
        if (c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            a.append(c);
    qsizetype from = 0, to = a.size();
    while (from < to && a.at(from).unicode() <= 0x20)
        ++from;
    while (to > from && a.at(to - 1).unicode() <= 0x20)
        --to;
    return a.mid(from, to - from);
}

QString cleanTitle(const QString& title)
{
    for (const QChar c : title)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return title.simplified();
    return title;
}

QString encodableLink(const QString& link)
{
    if (cp1252::canEncode(link))
        return link;
    QString l = link;
    // The host of "scheme://user@host:port/...": a name in its ASCII form.
    const qsizetype slashes = l.indexOf(QLatin1String("://"));
    if (slashes > 0) {
        const qsizetype start = slashes + 3;
        qsizetype end = start;
        while (end < l.size() && l.at(end) != QLatin1Char('/') && l.at(end) != QLatin1Char('?')
               && l.at(end) != QLatin1Char('#'))
            ++end;
        const QString authority = l.mid(start, end - start);
        const qsizetype at = authority.lastIndexOf(QLatin1Char('@'));
        const qsizetype hostStart = at + 1;
        qsizetype hostEnd = authority.indexOf(QLatin1Char(':'), hostStart);
        if (hostEnd < 0 || authority.startsWith(QLatin1Char('['), Qt::CaseSensitive))
            hostEnd = authority.size();
        const QString host = authority.mid(hostStart, hostEnd - hostStart);
        const QByteArray ace = cp1252::canEncode(host) ? QByteArray() : QUrl::toAce(host);
        if (!ace.isEmpty())
            l.replace(start + hostStart, host.size(), QString::fromLatin1(ace));
    }
    QString out;
    out.reserve(l.size() * 3);
    for (qsizetype i = 0; i < l.size();) {
        if (l.at(i).unicode() < 0x80) {
            out.append(l.at(i++));
            continue;
        }
        qsizetype j = i;
        while (j < l.size() && l.at(j).unicode() >= 0x80)
            ++j;
        appendPercentEncoded(out, QStringView(l).mid(i, j - i));
        i = j;
    }
    return out;
}

QString encodableTitle(const QString& title)
{
    if (cp1252::canEncode(title))
        return title;
    QString out;
    out.reserve(title.size());
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QChar c = title.at(i);
        if (c.isHighSurrogate() && i + 1 < title.size() && title.at(i + 1).isLowSurrogate()) {
            out += nearest(QChar::surrogateToUcs4(c, title.at(i + 1)));
            ++i;
        } else if (cp1252::canEncode(QStringView(&c, 1))) {
            out += c;
        } else {
            out += c.isSurrogate() ? QStringLiteral("?") : nearest(c.unicode());
        }
    }
    return out;
}

QString addressForBrowser(const QString& link)
{
    const QString opened = tidyLinkForOpening(link);
    if (startsWithAny(opened, {"http:", "https:", "ftp:", "file:", "mailto:"}))
        return opened;
    if (isDrivePath(opened) || opened.startsWith(QLatin1Char('/'))
        || opened.startsWith(QLatin1String("\\\\")))
        return fileAddress(opened);
    // "httpfoo.se": the desktop gets it as it is, a browser needs the scheme.
    return QStringLiteral("http://") + opened;
}

} // namespace bookmarks

#include "text/linkscan.h"

#include "text/cp1252.h"

#include <algorithm>
#include <cstring>

namespace {

// The recognition lists, split once: splitting them for every line would cost more
// than the recognising itself.
const QStringList& protocols()
{
    static const QStringList list = dela_text(QStringLiteral("http://|https://|ftp://"), QStringLiteral("|"));
    return list;
}

// The page extensions, longest first, so that the first one that matches at a place is
// the longest (".html" rather than ".htm", ".aspx" rather than ".asp").
const QStringList& extensionsLongestFirst()
{
    static const QStringList list = [] {
        QStringList l = dela_text(QStringLiteral(".htm|.html|.asp|.php|.aspx|.shtml"), QStringLiteral("|"));
        std::stable_sort(l.begin(), l.end(),
                         [](const QString& a, const QString& b) { return a.size() > b.size(); });
        return l;
    }();
    return list;
}

// Does needle (lower case) stand in text at i, ignoring the case of its ASCII letters?
// Only 'A'-'Z' and 'a'-'z' fold to the letters of the protocols and extensions in text
// decoded from the code page of the files read.
bool matchesAt(QStringView text, qsizetype i, QStringView needle)
{
    if (text.size() - i < needle.size())
        return false;
    for (qsizetype j = 0; j < needle.size(); ++j) {
        const char16_t n = needle[j].unicode();
        char16_t c = text[i + j].unicode();
        if (c >= 'A' && c <= 'Z')
            c = char16_t(c + ('a' - 'A'));
        if (c != n)
            return false;
    }
    return true;
}

// Index (0-based) of the first place at or after from where one of the protocols
// stands, or -1.
qsizetype findProtocol(QStringView text, qsizetype from)
{
    const QStringList& list = protocols();
    for (qsizetype i = from; i < text.size(); ++i) {
        const char16_t c = text[i].unicode() | 0x20;
        if (c != 'h' && c != 'f')
            continue;
        for (const QString& p : list)
            if (matchesAt(text, i, p))
                return i;
    }
    return -1;
}

// Length of the longest extension that stands at i, or 0.
qsizetype extensionAt(QStringView text, qsizetype i)
{
    if (text[i] != QLatin1Char('.'))
        return 0;
    for (const QString& x : extensionsLongestFirst())
        if (matchesAt(text, i, x))
            return x.size();
    return 0;
}

// Index of the first needle at or after from, or -1. The search runs on one byte of the
// needle (anchor) with the C library's vectorised byte search and compares the whole
// needle only where that byte stands: in the pages read, ':' and '.' are rare enough
// that this beats a general substring search several times over.
qsizetype findAnchored(QByteArrayView text, qsizetype from, QByteArrayView needle, qsizetype anchor)
{
    const qsizetype last = text.size() - needle.size(); // the last place needle fits
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (const char* p = begin + std::min(from + anchor, text.size()); p < end; ++p) {
        p = static_cast<const char*>(std::memchr(p, uchar(needle[anchor]), size_t(end - p)));
        if (!p)
            return -1;
        const qsizetype s = (p - begin) - anchor;
        if (s > last)
            return -1;
        if (std::memcmp(begin + s, needle.data(), size_t(needle.size())) == 0)
            return s;
    }
    return -1;
}

} // namespace

QStringList dela_text(const QString& text, const QString& delimiter)
{
    QStringList parts{QString()};
    if (delimiter.isEmpty()) {
        parts[0] = text;
        return parts;
    }
    qsizetype next = 0;
    auto store = [&](QString part) {
        if (next < parts.size())
            parts[next] = std::move(part);
        else
            parts.append(std::move(part));
        ++next;
    };
    qsizetype pos = 0;
    for (qsizetype d; (d = text.indexOf(delimiter, pos)) >= 0; pos = d + delimiter.size())
        store(text.mid(pos, d - pos));
    if (pos < text.size())
        store(text.mid(pos));
    return parts;
}

QString hitta_länk(QStringView text, qsizetype from)
{
    if (text.isEmpty() || text.size() < from)
        return QString();
    const qsizetype start = findProtocol(text, from < 1 ? 0 : from - 1);
    if (start < 0)
        return QString();
    qsizetype lastSlash = -1;
    for (qsizetype k = start; k < text.size(); ++k) {
        if (const qsizetype x = extensionAt(text, k))
            return text.sliced(start, k + x - start).toString();
        if (text[k] == QLatin1Char('/'))
            lastSlash = k;
    }
    if (lastSlash < 0)
        return QString();
    return text.sliced(start, lastSlash - start + 1).toString();
}

QString hitta_länk(const QString& text, qsizetype from)
{
    return hitta_länk(QStringView(text), from);
}

QList<QByteArrayView> scanSpans(QByteArrayView text)
{
    const QByteArrayView http("http://");
    const QByteArrayView html(".html");
    const QByteArrayView htm(".htm");
    QList<QByteArrayView> spans;
    const qsizetype n = text.size();
    // The next ".html" at or after the last place it was looked for from; -1 once the
    // rest of the text holds none, so that it is never looked for again (that would make
    // a text without ".html" quadratic).
    qsizetype nextHtml = -2;
    qsizetype p = 0;
    while (p < n - 1) {
        const qsizetype s = findAnchored(text, p, http, 4); // at the ':'
        if (s < 0)
            break;
        if (nextHtml != -1 && nextHtml < s)
            nextHtml = findAnchored(text, s, html, 0);
        qsizetype end; // one past the span's last character
        if (nextHtml >= 0) {
            end = nextHtml + html.size();
        } else {
            const qsizetype e = findAnchored(text, s, htm, 0);
            if (e < 0)
                break;
            end = e + htm.size();
        }
        spans.append(text.sliced(s, end - s));
        p = end;
    }
    return spans;
}

void länkimport_kontroll(QList<QByteArrayView>& candidates)
{
    for (QByteArrayView& c : candidates) {
        for (qsizetype i = 0; i < c.size(); ++i) {
            const char ch = c[i];
            if (ch == ' ' || ch == '"' || ch == '>' || ch == '\r' || ch == '\n') {
                c.truncate(i);
                break;
            }
        }
    }
}

QStringList decodeSpans(const QList<QByteArrayView>& candidates)
{
    QStringList texts;
    texts.reserve(candidates.size());
    for (const QByteArrayView c : candidates)
        texts.append(cp1252::decode(c));
    return texts;
}

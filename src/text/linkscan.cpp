#include "text/linkscan.h"

#include <algorithm>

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

QStringList scanSpans(QStringView text)
{
    static constexpr QStringView http = u"http://";
    static constexpr QStringView html = u".html";
    static constexpr QStringView htm = u".htm";
    QStringList spans;
    const qsizetype n = text.size();
    // The next ".html" at or after the last place it was looked for from; -1 once the
    // rest of the text holds none, so that it is never looked for again (that would make
    // a text without ".html" quadratic).
    qsizetype nextHtml = -2;
    qsizetype p = 0;
    while (p < n - 1) {
        const qsizetype s = text.indexOf(http, p);
        if (s < 0)
            break;
        if (nextHtml != -1 && nextHtml < s)
            nextHtml = text.indexOf(html, s);
        qsizetype end; // one past the span's last character
        if (nextHtml >= 0) {
            end = nextHtml + html.size();
        } else {
            const qsizetype e = text.indexOf(htm, s);
            if (e < 0)
                break;
            end = e + htm.size();
        }
        spans.append(text.sliced(s, end - s).toString());
        p = end;
    }
    return spans;
}

void länkimport_kontroll(QStringList& candidates)
{
    for (QString& c : candidates) {
        const QStringView v(c);
        for (qsizetype i = 0; i < v.size(); ++i) {
            const char16_t ch = v[i].unicode();
            if (ch == ' ' || ch == '"' || ch == '>' || ch == '\r' || ch == '\n') {
                c.truncate(i);
                break;
            }
        }
    }
}

#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The forms of a link that the link check and the duplicate finder work with.
namespace pagekey {

enum class Kind {
    Web,   // http:, https:, or "www." which the program opens over http
    Path,  // a file: address of this machine, or an absolute path of this system
    Other, // mailto:, ftp:, drive and network paths of another system, anything else
};
Kind kindOf(QStringView link);

// The address to ask for: the link without surrounding blanks, "www." given "http://".
QString webAddress(QStringView link);
// The local path a Path link names (a file: address decoded).
QString localPath(QStringView link);

// A text equal for two links that name the same page: for a web link the scheme
// (http and https alike), the host's letter case, a leading "www.", the default port
// (80, 443) and the trailing "/" of the path do not count; the path, the query and the
// fragment count as they stand. Any other link is its own key, blanks around it
// trimmed. An empty link has an empty key. Its form: "w:" host path tail, or "o:" link.
QString key(QStringView link);

// The pieces of a link that its key is made of, found in a text or in its bytes in a
// single-byte code page (isSpace tells the blanks of either), so that the key of a list
// file's line can be made without decoding it. The key is "w:" + lower-cased host +
// path + tail for a web link, "o:" + trimmed otherwise (nothing when that is empty).
template <typename View> struct Parts {
    bool web = false;
    View trimmed;
    View host;
    View path;
    View tail;
};

namespace detail {
inline char16_t at(QStringView s, qsizetype i) { return s[i].unicode(); }
inline char16_t at(QByteArrayView s, qsizetype i) { return char16_t(uchar(s[i])); }
template <typename View> bool startsWithAscii(View s, const char* prefix)
{
    qsizetype i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size())
            return false;
        char16_t c = at(s, i);
        if (c >= 'A' && c <= 'Z')
            c = char16_t(c - 'A' + 'a');
        if (c != char16_t(prefix[i]))
            return false;
    }
    return true;
}
template <typename View> bool endsWithAscii(View s, const char* suffix)
{
    const qsizetype n = qsizetype(std::char_traits<char>::length(suffix));
    if (s.size() < n)
        return false;
    for (qsizetype i = 0; i < n; ++i)
        if (at(s, s.size() - n + i) != char16_t(suffix[i]))
            return false;
    return true;
}
} // namespace detail

// The length of the scheme and "//" of a web link, or -1 when it is none.
template <typename View> qsizetype webPrefix(View s)
{
    if (detail::startsWithAscii(s, "http://"))
        return 7;
    if (detail::startsWithAscii(s, "https://"))
        return 8;
    if (detail::startsWithAscii(s, "www."))
        return 0;
    return -1;
}

template <typename View, typename IsSpace> Parts<View> split(View link, IsSpace isSpace)
{
    using detail::at;
    qsizetype from = 0;
    qsizetype to = link.size();
    while (from < to && isSpace(at(link, from)))
        ++from;
    while (to > from && isSpace(at(link, to - 1)))
        --to;
    Parts<View> p;
    p.trimmed = link.sliced(from, to - from);
    const qsizetype prefix = webPrefix(p.trimmed);
    if (prefix < 0)
        return p;
    p.web = true;
    const View rest = p.trimmed.sliced(prefix);
    qsizetype hostEnd = 0;
    while (hostEnd < rest.size() && at(rest, hostEnd) != '/' && at(rest, hostEnd) != '?' && at(rest, hostEnd) != '#')
        ++hostEnd;
    View host = rest.first(hostEnd);
    if (detail::endsWithAscii(host, ":80"))
        host.chop(3);
    else if (detail::endsWithAscii(host, ":443"))
        host.chop(4);
    else if (detail::endsWithAscii(host, ":"))
        host.chop(1);
    if (detail::startsWithAscii(host, "www."))
        host = host.sliced(4);
    p.host = host;
    // The path ends where the query or the fragment begins; its trailing "/" goes.
    const View tail = rest.sliced(hostEnd);
    qsizetype pathEnd = 0;
    while (pathEnd < tail.size() && at(tail, pathEnd) != '?' && at(tail, pathEnd) != '#')
        ++pathEnd;
    View path = tail.first(pathEnd);
    while (!path.isEmpty() && at(path, path.size() - 1) == '/')
        path.chop(1);
    p.path = path;
    p.tail = tail.sliced(pathEnd);
    return p;
}

} // namespace pagekey

#pragma once
// A link's page key (pagekey::key) made from a list file's bytes, in pieces and as a
// hash, without decoding the link and without the key itself: the duplicate finder runs
// this for every link of a folder that may hold a million.
#include "text/cp1252.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <array>
#include <cstring>
#include <vector>

namespace pagekey {

constexpr size_t kNoKey = 0;

// A link's key in pieces, as they stand in the file's bytes, the host lowered into a
// buffer of the caller's: equal pieces of the same kind are equal keys. They are found
// in one step through the host and with memchr through the rest, the same pieces that
// pagekey::split finds: this runs for every link of the folder.
struct KeyPieces {
    enum class Kind : quint8 { None, Other, Web, Unusual } kind = Kind::None;
    // Other: the trimmed link; Web: the lowered host, the path, the rest; Unusual: the
    // whole key as keyOf makes it.
    QByteArrayView a, b, c;
};

namespace detail {

struct CodePage {
    std::array<bool, 256> space{};
    std::array<uchar, 256> lower{};
    std::array<bool, 256> lowerable{}; // the lower-case letter has a byte of its own
};

inline const CodePage& codePage()
{
    static const CodePage cp = [] {
        CodePage t;
        for (int b = 0; b < 256; ++b) {
            const QChar c = cp1252::decodeByte(uchar(b));
            t.space[size_t(b)] = c.isSpace();
            const QString lower = QString(c).toLower();
            t.lowerable[size_t(b)] = lower.size() == 1 && cp1252::canEncode(lower);
            t.lower[size_t(b)] = t.lowerable[size_t(b)] ? uchar(cp1252::encode(lower).at(0)) : uchar(b);
        }
        return t;
    }();
    return cp;
}

// The bytes of pagekey::key of the link whose bytes are given: its text in the code
// page, or, when a host's lower case has no byte, a form of its own that no other
// link's key takes. out keeps its memory from one link to the next.
void keyOf(QByteArrayView link, QByteArray& out);

// pagekey::webPrefix of a link's bytes, in a few steps: a letter's case is its 0x20 bit.
inline qsizetype webPrefixOf(QByteArrayView s)
{
    const char* p = s.data();
    const qsizetype n = s.size();
    const auto is = [p](qsizetype i, char lower) { return (p[i] | 0x20) == lower; };
    if (n >= 7 && is(0, 'h') && is(1, 't') && is(2, 't') && is(3, 'p')) {
        if (p[4] == ':' && p[5] == '/' && p[6] == '/')
            return 7;
        if (n >= 8 && is(4, 's') && p[5] == ':' && p[6] == '/' && p[7] == '/')
            return 8;
        return -1;
    }
    if (n >= 4 && is(0, 'w') && is(1, 'w') && is(2, 'w') && p[3] == '.')
        return 0;
    return -1;
}

} // namespace detail

// The pieces of the key of the link whose bytes are given: the host lowered into host,
// or, where it is longer, into scratch, which also holds a key made whole.
// Inline: it runs for every link of a folder.
inline KeyPieces piecesOf(QByteArrayView link, char (&host)[256], QByteArray& scratch)
{
    const detail::CodePage& cp = detail::codePage();
    const char* bytes = link.data();
    qsizetype from = 0;
    qsizetype to = link.size();
    while (from < to && cp.space[uchar(bytes[from])])
        ++from;
    while (to > from && cp.space[uchar(bytes[to - 1])])
        --to;
    KeyPieces k;
    const QByteArrayView trimmed = link.sliced(from, to - from);
    const qsizetype prefix = detail::webPrefixOf(trimmed);
    if (prefix < 0) {
        if (!trimmed.isEmpty())
            k.kind = KeyPieces::Kind::Other, k.a = trimmed;
        return k;
    }
    const char* rest = trimmed.data() + prefix;
    const qsizetype n = trimmed.size() - prefix;
    char* lowered = host;
    qsizetype room = qsizetype(sizeof host);
    qsizetype end = 0;
    for (; end < n; ++end) {
        const uchar c = uchar(rest[end]);
        if (c == '/' || c == '?' || c == '#')
            break;
        if (!cp.lowerable[c]) {
            detail::keyOf(link, scratch);
            k.kind = KeyPieces::Kind::Unusual, k.a = QByteArrayView(scratch);
            return k;
        }
        if (end == room) { // a host longer than any that has a name
            scratch.resize(n);
            std::memcpy(scratch.data(), host, size_t(end));
            lowered = scratch.data();
            room = n;
        }
        lowered[end] = char(cp.lower[c]);
    }
    // The default port and "www." as pagekey::split takes them off, without a call for
    // each.
    const char* h = lowered;
    qsizetype hostLength = end;
    if (hostLength >= 3 && h[hostLength - 3] == ':' && h[hostLength - 2] == '8' && h[hostLength - 1] == '0')
        hostLength -= 3;
    else if (hostLength >= 4 && h[hostLength - 4] == ':' && h[hostLength - 3] == '4' && h[hostLength - 2] == '4'
             && h[hostLength - 1] == '3')
        hostLength -= 4;
    else if (hostLength >= 1 && h[hostLength - 1] == ':')
        hostLength -= 1;
    if (hostLength >= 4 && h[0] == 'w' && h[1] == 'w' && h[2] == 'w' && h[3] == '.')
        h += 4, hostLength -= 4;
    const QByteArrayView name(h, hostLength);
    const char* tail = rest + end;
    const size_t left = size_t(n - end);
    // The path ends at the first "?" or "#".
    const char* pathEnd = tail;
    while (pathEnd < tail + left && *pathEnd != '?' && *pathEnd != '#')
        ++pathEnd;
    const char* pathTo = pathEnd;
    while (pathTo > tail && pathTo[-1] == '/')
        --pathTo;
    k.kind = KeyPieces::Kind::Web;
    k.a = name;
    k.b = QByteArrayView(tail, pathTo - tail);
    k.c = QByteArrayView(pathEnd, tail + left - pathEnd);
    return k;
}

// The hash of a key from its pieces; kNoKey for a link without one. The pieces of a web
// link's key follow one another without ambiguity (a host holds no "/", "?" or "#", the
// path no "?" or "#"), and are hashed as one text where it is short enough: a call per
// piece costs more than the copy.
inline size_t hashOf(const KeyPieces& k)
{
    if (k.kind == KeyPieces::Kind::None)
        return kNoKey;
    size_t h;
    if (k.kind != KeyPieces::Kind::Web) {
        h = qHash(k.a, size_t(k.kind));
    } else if (const qsizetype n = k.a.size() + k.b.size() + k.c.size(); n <= 512) {
        char key[512];
        std::memcpy(key, k.a.data(), size_t(k.a.size()));
        std::memcpy(key + k.a.size(), k.b.data(), size_t(k.b.size()));
        std::memcpy(key + k.a.size() + k.b.size(), k.c.data(), size_t(k.c.size()));
        h = qHash(QByteArrayView(key, n), size_t(k.kind));
    } else {
        h = qHash(k.c, qHash(k.b, qHash(k.a, size_t(k.kind))));
    }
    return h == kNoKey ? 1 : h;
}

// The keys of the groups of one hash, kept while its entries are compared with them: two
// keys of one hash are not expected, but are kept apart all the same.
class KeptKeys {
public:
    void clear()
    {
        keys_.clear();
        bytes_.resize(0); // its memory kept for the next
    }
    quint32 size() const { return quint32(keys_.size()); }
    quint32 add(const KeyPieces& k)
    {
        keys_.push_back({k.kind, quint32(bytes_.size()), quint32(k.a.size()), quint32(k.b.size()),
                         quint32(k.c.size())});
        bytes_.append(k.a).append(k.b).append(k.c);
        return quint32(keys_.size() - 1);
    }
    bool same(quint32 i, const KeyPieces& k) const
    {
        const Kept& x = keys_[i];
        if (x.kind != k.kind || x.a != k.a.size() || x.b != k.b.size() || x.c != k.c.size())
            return false;
        const QByteArrayView at = QByteArrayView(bytes_).sliced(x.at, x.a + x.b + x.c);
        return at.first(x.a) == k.a && at.sliced(x.a, x.b) == k.b && at.sliced(x.a + x.b) == k.c;
    }

private:
    struct Kept {
        KeyPieces::Kind kind;
        quint32 at, a, b, c;
    };
    std::vector<Kept> keys_;
    QByteArray bytes_;
};

} // namespace pagekey

#include "text/sortkey.h"

#include "text/cp1252.h"

#include <QtEndian>

#include <array>
#include <cstring>
#include <type_traits>

namespace sortkey {
namespace {

// One byte per character for everything a list of this program holds: punctuation and
// symbols keep their code (below 0xC0), then digits, then letters a..z, then å, ä, ö.
// A letter of another script takes an escape byte and two bytes of its code, so it
// sorts after all of these.
constexpr uchar kOtherSymbol = 0xBF;
constexpr uchar kDigit = 0xC0;
constexpr uchar kLetter = 0xCA;
constexpr uchar kAring = kLetter + 26;
constexpr uchar kAuml = kLetter + 27;
constexpr uchar kOuml = kLetter + 28;
constexpr uchar kWide = 0xFF;
constexpr int kNone = -1;

// The one-byte weight of a character, or kNone when it needs the wide form.
int weightOf(char16_t c)
{
    if (c < 0x80) {
        if (c >= '0' && c <= '9')
            return kDigit + (c - '0');
        if (c >= 'a' && c <= 'z')
            return kLetter + (c - 'a');
        if (c >= 'A' && c <= 'Z')
            return kLetter + (c - 'A');
        return c;
    }
    const QChar ch(c);
    const char16_t lower = ch.toLower().unicode();
    switch (lower) {
    case u'å':
        return kAring;
    case u'ä':
    case u'æ':
        return kAuml;
    case u'ö':
    case u'ø':
    case u'œ':
        return kOuml;
    case u'ü':
        return kLetter + ('y' - 'a');
    case u'ß':
        return kLetter + ('s' - 'a');
    case u'þ':
        return kLetter + ('t' - 'a');
    case u'ð':
        return kLetter + ('d' - 'a');
    default:
        break;
    }
    if (ch.isLetter()) {
        // Accented Latin letters sort with their base letter.
        const QString decomposed = QString(QChar(lower)).normalized(QString::NormalizationForm_D);
        const char16_t base = decomposed.isEmpty() ? lower : decomposed.at(0).unicode();
        if (base >= 'a' && base <= 'z')
            return kLetter + (base - 'a');
        return kNone;
    }
    if (ch.isDigit() && ch.digitValue() >= 0)
        return kDigit + ch.digitValue();
    return c < kOtherSymbol ? int(c) : int(kOtherSymbol);
}

struct Table {
    std::array<short, 0x250> w{};
    std::array<char16_t, 256> byteChar{}; // the character of a Windows-1252 byte
    std::array<short, 256> byteW{};       // its weight
    // Its key byte, with kWideByte added where the character needs the wide form.
    static constexpr quint16 kWideByte = 0x100;
    std::array<quint16, 256> byteKey{};
    Table()
    {
        for (char16_t c = 0; c < w.size(); ++c)
            w[c] = short(weightOf(c));
        for (int b = 0; b < 256; ++b) {
            byteChar[size_t(b)] = cp1252::decodeByte(uchar(b)).unicode();
            byteW[size_t(b)] = short(weightOf(byteChar[size_t(b)]));
            byteKey[size_t(b)] = byteW[size_t(b)] == kNone ? kWideByte : quint16(byteW[size_t(b)]);
        }
    }
};

// Made once at start, so that reading a weight takes no guard.
const Table kTable;

inline int weightAt(char16_t c)
{
    return c < kTable.w.size() ? kTable.w[c] : weightOf(c);
}

// A text's characters and their weights, read the same way whatever its form.
struct Utf16Chars {
    const char16_t* p;
    char16_t operator[](qsizetype i) const { return p[i]; }
    int weight(qsizetype i) const { return weightAt(p[i]); }
};
struct ByteChars {
    const uchar* p;
    char16_t operator[](qsizetype i) const { return kTable.byteChar[p[i]]; }
    int weight(qsizetype i) const { return kTable.byteW[p[i]]; }
};

// Calls f with the characters of a and of b.
template <typename F> auto withChars(Text a, Text b, const F& f)
{
    if (a.isBytes())
        return b.isBytes() ? f(ByteChars{a.bytes()}, ByteChars{b.bytes()})
                           : f(ByteChars{a.bytes()}, Utf16Chars{b.utf16()});
    return b.isBytes() ? f(Utf16Chars{a.utf16()}, ByteChars{b.bytes()})
                       : f(Utf16Chars{a.utf16()}, Utf16Chars{b.utf16()});
}

// The first place from on, before n, where the two texts' characters differ, or n. Texts
// of the same form compare eight bytes at a time.
template <typename A, typename B> qsizetype firstDifference(A pa, B pb, qsizetype from, qsizetype n)
{
    qsizetype i = from;
    if constexpr (std::is_same_v<A, B>) {
        constexpr qsizetype step = qsizetype(sizeof(quint64) / sizeof(*pa.p));
        for (quint64 x, y; i + step <= n; i += step) {
            std::memcpy(&x, pa.p + i, sizeof x);
            std::memcpy(&y, pb.p + i, sizeof y);
            if (x != y)
                break;
        }
    }
    while (i < n && pa[i] == pb[i])
        ++i;
    return i;
}

// The key bytes of one character: one, or three for the wide form.
struct CharKey {
    std::array<uchar, 3> bytes{};
    int size = 0;
};

inline CharKey charKey(char16_t c, int w)
{
    if (w != kNone)
        return CharKey{{uchar(w), 0, 0}, 1};
    // A letter of another script: the escape byte, then two bytes of its code.
    const char16_t lower = QChar(c).toLower().unicode();
    return CharKey{{kWide, uchar(lower >> 8), uchar(lower & 0xFF)}, 3};
}

template <typename A, typename B> int compareKeysIn(A pa, qsizetype na, B pb, qsizetype nb)
{
    const qsizetype n = std::min(na, nb);
    qsizetype i = 0;
    for (;;) {
        // Equal characters have equal key bytes: only where the characters differ are
        // their keys looked at.
        i = firstDifference(pa, pb, i, n);
        if (i == n)
            return na < nb ? -1 : na > nb ? 1 : 0;
        const int wa = pa.weight(i);
        const int wb = pb.weight(i);
        if (wa != kNone && wb != kNone) {
            if (wa != wb)
                return wa < wb ? -1 : 1;
            ++i;
            continue;
        }
        // A wide form on either side: the rest byte by byte, from this character on,
        // where both keys have given the same bytes so far.
        qsizetype ia = i, ib = i;
        CharKey ka = charKey(pa[i], wa), kb = charKey(pb[i], wb);
        int ja = 0, jb = 0;
        for (;;) {
            if (ja == ka.size) {
                ja = 0;
                ka = ++ia < na ? charKey(pa[ia], pa.weight(ia)) : CharKey{};
            }
            if (jb == kb.size) {
                jb = 0;
                kb = ++ib < nb ? charKey(pb[ib], pb.weight(ib)) : CharKey{};
            }
            const int bx = ka.size ? ka.bytes[size_t(ja++)] : -1;
            const int by = kb.size ? kb.bytes[size_t(jb++)] : -1;
            if (bx != by)
                return bx < by ? -1 : 1;
            if (bx < 0)
                return 0;
        }
    }
}

} // namespace

int compareKeysOf(Text a, Text b)
{
    return withChars(a, b, [&](auto pa, auto pb) { return compareKeysIn(pa, a.size(), pb, b.size()); });
}

int compareTexts(Text a, Text b)
{
    return withChars(a, b, [&](auto pa, auto pb) {
        const qsizetype n = std::min(a.size(), b.size());
        const qsizetype i = firstDifference(pa, pb, 0, n);
        if (i < n)
            return pa[i] < pb[i] ? -1 : 1;
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    });
}

namespace {

// Sixteen key bytes as a prefix: two words, the first byte highest.
Prefix prefixAt(const uchar* bytes)
{
    return Prefix{qFromBigEndian<quint64>(bytes), qFromBigEndian<quint64>(bytes + 8)};
}

template <typename Chars> Prefix prefixIn(Chars p, qsizetype n, qsizetype from, bool* hasBytes)
{
    const qsizetype to = from + 16;
    std::array<uchar, 16> bytes{};
    qsizetype k = 0; // key bytes so far
    qsizetype i = 0;
    // The usual case: characters of one key byte each, up to byte from and on.
    for (const qsizetype m = std::min(n, from); i < m && p.weight(i) != kNone;)
        ++i;
    if (i == from) {
        for (const qsizetype m = std::min(n, to); i < m; ++i) {
            const int w = p.weight(i);
            if (w == kNone)
                break;
            bytes[size_t(i - from)] = uchar(w);
        }
    }
    k = i;
    for (; i < n && k < to; ++i) {
        const int w = p.weight(i);
        if (w != kNone) {
            if (k >= from)
                bytes[size_t(k - from)] = uchar(w);
            ++k;
            continue;
        }
        const CharKey key = charKey(p[i], w);
        for (int j = 0; j < key.size && k < to; ++j, ++k)
            if (k >= from)
                bytes[size_t(k - from)] = key.bytes[size_t(j)];
    }
    if (hasBytes)
        *hasBytes = k > from;
    return prefixAt(bytes.data());
}

// Key bytes from to from + N - 1 of a code-page text of n bytes into out (0 past its
// end), while no character up to them takes the wide form: then a byte is a key byte,
// looked up without a branch per character. False when one does.
template <size_t N>
bool narrowKeyBytes(const uchar* p, qsizetype n, qsizetype from, std::array<uchar, N>& out)
{
    quint16 wide = 0;
    for (qsizetype i = 0, m = std::min(n, from); i < m; ++i)
        wide |= kTable.byteKey[p[i]];
    for (qsizetype i = from, m = std::min(n, from + qsizetype(N)); i < m; ++i) {
        const quint16 key = kTable.byteKey[p[i]];
        out[size_t(i - from)] = uchar(key);
        wide |= key;
    }
    return !(wide & Table::kWideByte);
}

} // namespace

Prefix prefixOf(Text text, qsizetype from, bool* hasBytes)
{
    if (text.isBytes()) {
        // The most frequent call, from a list read from its file.
        std::array<uchar, 16> bytes{};
        if (narrowKeyBytes(text.bytes(), text.size(), from, bytes)) {
            if (hasBytes)
                *hasBytes = text.size() > from;
            return prefixAt(bytes.data());
        }
        return prefixIn(ByteChars{text.bytes()}, text.size(), from, hasBytes);
    }
    return prefixIn(Utf16Chars{text.utf16()}, text.size(), from, hasBytes);
}

std::array<Prefix, 2> prefixesOf(Text text)
{
    std::array<uchar, 32> bytes{};
    if (text.isBytes() && narrowKeyBytes(text.bytes(), text.size(), 0, bytes))
        return {prefixAt(bytes.data()), prefixAt(bytes.data() + 16)};
    return {prefixOf(text), prefixOf(text, 16)};
}

qsizetype appendTo(QByteArray& out, QStringView text)
{
    const Table& table = kTable;
    const qsizetype n = text.size();
    const qsizetype start = out.size();
    out.resize(start + n);
    char* dst = out.data() + start;
    const char16_t* in = reinterpret_cast<const char16_t*>(text.data());
    qsizetype o = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        const int w = c < table.w.size() ? table.w[c] : weightOf(c);
        if (w != kNone) {
            dst[o++] = char(w);
            continue;
        }
        // Rare: a letter of another script takes three bytes.
        const char16_t lower = QChar(c).toLower().unicode();
        out.resize(out.size() + 2);
        dst = out.data() + start;
        dst[o++] = char(kWide);
        dst[o++] = char(lower >> 8);
        dst[o++] = char(lower & 0xFF);
    }
    return o;
}

QByteArray make(QStringView text)
{
    QByteArray key;
    appendTo(key, text);
    return key;
}

} // namespace sortkey

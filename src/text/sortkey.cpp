#include "text/sortkey.h"

#include <QtEndian>

#include <array>
#include <cstring>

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
    Table()
    {
        for (char16_t c = 0; c < w.size(); ++c)
            w[c] = short(weightOf(c));
    }
};

// Made once at start, so that reading a weight takes no guard.
const Table kTable;

// The key bytes of one character: one, or three for the wide form.
struct CharKey {
    std::array<uchar, 3> bytes{};
    int size = 0;
};

inline CharKey charKey(char16_t c)
{
    const int w = c < kTable.w.size() ? kTable.w[c] : weightOf(c);
    if (w != kNone)
        return CharKey{{uchar(w), 0, 0}, 1};
    // A letter of another script: the escape byte, then two bytes of its code.
    const char16_t lower = QChar(c).toLower().unicode();
    return CharKey{{kWide, uchar(lower >> 8), uchar(lower & 0xFF)}, 3};
}

} // namespace

int compareKeysOf(QStringView a, QStringView b)
{
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.data());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.data());
    const qsizetype na = a.size();
    const qsizetype nb = b.size();
    const qsizetype n = std::min(na, nb);
    qsizetype i = 0;
    for (;;) {
        // Equal characters have equal key bytes: only where the characters differ are
        // their keys looked at. Four characters at a time while they agree.
        for (quint64 x, y; i + 4 <= n; i += 4) {
            std::memcpy(&x, pa + i, sizeof x);
            std::memcpy(&y, pb + i, sizeof y);
            if (x != y)
                break;
        }
        while (i < n && pa[i] == pb[i])
            ++i;
        if (i == n)
            return na < nb ? -1 : na > nb ? 1 : 0;
        const CharKey x = charKey(pa[i]);
        const CharKey y = charKey(pb[i]);
        if (x.size == 1 && y.size == 1) {
            if (x.bytes[0] != y.bytes[0])
                return x.bytes[0] < y.bytes[0] ? -1 : 1;
            ++i;
            continue;
        }
        // A wide form on either side: the rest byte by byte, from this character on,
        // where both keys have given the same bytes so far.
        qsizetype ia = i, ib = i;
        CharKey ka = x, kb = y;
        int ja = 0, jb = 0;
        for (;;) {
            if (ja == ka.size) {
                ja = 0;
                ka = ++ia < na ? charKey(pa[ia]) : CharKey{};
            }
            if (jb == kb.size) {
                jb = 0;
                kb = ++ib < nb ? charKey(pb[ib]) : CharKey{};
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

Prefix prefixOf(QStringView text, qsizetype from, bool* hasBytes)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.data());
    const qsizetype n = text.size();
    const qsizetype to = from + 16;
    std::array<uchar, 16> bytes{};
    qsizetype k = 0; // key bytes so far
    qsizetype i = 0;
    const auto narrow = [](char16_t c) { return c < kTable.w.size() && kTable.w[c] != kNone; };
    // The usual case: characters of one key byte each, up to byte from and on.
    for (const qsizetype m = std::min(n, from); i < m && narrow(p[i]);)
        ++i;
    if (i == from) {
        for (const qsizetype m = std::min(n, to); i < m && narrow(p[i]); ++i)
            bytes[size_t(i - from)] = uchar(kTable.w[p[i]]);
    }
    k = i;
    for (; i < n && k < to; ++i) {
        const char16_t c = p[i];
        const int w = c < kTable.w.size() ? kTable.w[c] : kNone;
        if (w != kNone) {
            if (k >= from)
                bytes[size_t(k - from)] = uchar(w);
            ++k;
            continue;
        }
        const CharKey key = charKey(c);
        for (int j = 0; j < key.size && k < to; ++j, ++k)
            if (k >= from)
                bytes[size_t(k - from)] = key.bytes[size_t(j)];
    }
    if (hasBytes)
        *hasBytes = k > from;
    return Prefix{qFromBigEndian<quint64>(bytes.data()), qFromBigEndian<quint64>(bytes.data() + 8)};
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

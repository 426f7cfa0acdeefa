/*
 * Converts between bytes and UTF-16 text, by table lookup one way and by range tests and a short
 * search the other. Both decoders index tables built once from kHigh. Encoding goes through
 * byteFor, which reverses the decode table, and firstUnencodable applies the same test, so a text
 * that passes it never gets a substituted '?'. Each UTF-16 unit is handled alone, so text and
 * bytes have equal length in both directions.
 */
#include "text/cp1252.h"

#include <array>

namespace cp1252 {
namespace {

// 0x80..0x9F; 0 marks the five undefined bytes, which map to U+0080+n.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

struct Tables {
    std::array<char16_t, 256> decode{};
    std::array<char16_t, 256> decodeLower{};
    Tables()
    {
        for (int b = 0; b < 256; ++b) {
            char16_t c = char16_t(b);
            if (b >= 0x80 && b < 0xA0 && kHigh[b - 0x80] != 0)
                c = kHigh[b - 0x80];
            decode[b] = c;
            // The decoded character is folded, not the byte: 0x8A decodes to U+0160 and gives
            // U+0161 here.
            decodeLower[b] = QChar(c).toLower().unicode();
        }
    }
};

const Tables& tables()
{
    // Built on the first call and shared by later ones; the language makes that first construction
    // thread-safe.
    static const Tables t;
    return t;
}

// The byte for a character above 0xFF, or -1.
int highByte(char16_t c)
{
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c && c != 0)
            return 0x80 + i;
    return -1;
}

// The byte is the character's own code for all but 0x80..0x9F and what lies above 0xFF.
inline bool isPlain(char16_t c)
{
    return c < 0x80 || (c >= 0xA0 && c <= 0xFF);
}

int byteFor(char16_t c)
{
    if (isPlain(c))
        return c;
    // U+0081 gives 0x81, but U+0080 gives -1, because byte 0x80 decodes to U+20AC.
    if (c < 0xA0) // U+0080..U+009F: only the five undefined bytes round-trip this way
        return kHigh[c - 0x80] == 0 ? int(c) : -1;
    return highByte(c);
}

template <const std::array<char16_t, 256> Tables::*Table> QString decodeWith(QByteArrayView bytes)
{
    const auto& table = tables().*Table;
    QString out(bytes.size(), Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    // Unsigned, so that bytes from 0x80 up index 128 to 255 and not below zero.
    const uchar* src = reinterpret_cast<const uchar*>(bytes.data());
    for (qsizetype i = 0, n = bytes.size(); i < n; ++i)
        dst[i] = table[src[i]];
    return out;
}

} // namespace

QChar decodeByte(uchar byte)
{
    return QChar(tables().decode[byte]);
}

QString decode(QByteArrayView bytes)
{
    return decodeWith<&Tables::decode>(bytes);
}

QString decodeLower(QByteArrayView bytes)
{
    return decodeWith<&Tables::decodeLower>(bytes);
}

qsizetype firstUnencodable(QStringView text)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i)
        if (!isPlain(p[i]) && byteFor(p[i]) < 0)
            return i;
    return -1;
}

bool canEncode(QStringView text)
{
    return firstUnencodable(text) < 0;
}

// dst must have room for text.size() bytes; no terminating zero is written. A surrogate pair
// becomes two '?'.
char* encodeTo(QStringView text, char* dst)
{
    const char16_t* p = reinterpret_cast<const char16_t*>(text.data());
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = p[i];
        if (isPlain(c)) {
            dst[i] = char(c);
            continue;
        }
        const int b = byteFor(c);
        dst[i] = char(b < 0 ? '?' : b);
    }
    return dst + text.size();
}

QByteArray encode(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    encodeTo(text, out.data());
    return out;
}

} // namespace cp1252

#include "text/loweredsearch.h"

#include "text/cp1252.h"

#include <QString>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace loweredsearch {
namespace {

const std::array<char, 256>& lowerTable()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = cp1252::encode(QString(cp1252::decodeByte(uchar(b)).toLower())).at(0);
        return t;
    }();
    return table;
}

// The bytes whose lower case is a given byte of the needle: a capital and a small
// letter, or the one byte of a character without case. count can pass the four kept.
struct Variants {
    std::array<char, 4> bytes{};
    size_t count = 0;
};

Variants variantsOf(char lowered)
{
    const std::array<char, 256>& lower = lowerTable();
    Variants v;
    for (int b = 0; b < 256 && v.count <= v.bytes.size(); ++b)
        if (lower[size_t(b)] == lowered) {
            if (v.count < v.bytes.size())
                v.bytes[v.count] = char(b);
            ++v.count;
        }
    return v;
}

// Where a match may start and how it is tested past its first byte.
struct Scan {
    const char* base;
    qsizetype size;   // of the text
    qsizetype starts; // the places a match can start: 0 to starts - 1
    QByteArrayView needle;

    bool matchesAt(qsizetype i) const
    {
        const std::array<char, 256>& lower = lowerTable();
        for (qsizetype k = 1; k < needle.size(); ++k)
            if (lower[uchar(base[i + k])] != needle[k])
                return false;
        return true;
    }
};

#if defined(__SSE2__)
// A set of up to N bytes, tested 16 bytes at a time. The set is padded with its first
// byte.
template <size_t N> struct ByteSet {
    __m128i bytes[N];
    explicit ByteSet(const Variants& v)
    {
        for (size_t k = 0; k < N; ++k)
            bytes[k] = _mm_set1_epi8(v.bytes[k < v.count ? k : 0]);
    }
    // The bits of the 16 bytes at p that are in the set.
    int in(const char* p) const
    {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i r = _mm_or_si128(_mm_cmpeq_epi8(v, bytes[0]), _mm_cmpeq_epi8(v, bytes[1]));
        if constexpr (N == 4)
            r = _mm_or_si128(r, _mm_or_si128(_mm_cmpeq_epi8(v, bytes[2]), _mm_cmpeq_epi8(v, bytes[3])));
        return _mm_movemask_epi8(r);
    }
};

// The places among the 64 from p where a byte of the set a stands, with a byte of b
// right after it when Two is set. Reads the 65 bytes from p.
template <bool Two, size_t N> quint64 candidates(const char* p, const ByteSet<N>& a, const ByteSet<N>& b)
{
    const auto at = [&](int k) {
        int here = a.in(p + k);
        if constexpr (Two)
            here &= b.in(p + k + 1);
        return quint64(quint16(here)) << k;
    };
    return at(0) | at(16) | at(32) | at(48);
}

template <bool Two, size_t N>
bool findInBlocks(const Scan& s, qsizetype& i, const ByteSet<N>& a, const ByteSet<N>& b)
{
    // A block ends before the last place a match can start, and the 65th byte it reads
    // for the second byte is still in the text.
    const qsizetype blocksEnd = std::min(s.starts, s.size - 1);
    for (; i + 64 <= blocksEnd; i += 64)
        for (quint64 c = candidates<Two>(s.base + i, a, b); c; c &= c - 1)
            if (s.matchesAt(i + std::countr_zero(c)))
                return true;
    return false;
}

// 64 places at a time: those that hold the needle's first byte, and its second right
// after, come out as the bits of a mask, and only they are tested further. Leaves i at
// the first place not yet tested.
bool findByBlocks(const Scan& s, const Variants& first, qsizetype& i)
{
    const bool two = s.needle.size() > 1;
    const Variants second = two ? variantsOf(s.needle[1]) : first;
    if (first.count > 4 || second.count > 4)
        return false;
    auto withSets = [&](const auto& a, const auto& b) {
        return two ? findInBlocks<true>(s, i, a, b) : findInBlocks<false>(s, i, a, b);
    };
    if (first.count <= 2 && second.count <= 2)
        return withSets(ByteSet<2>(first), ByteSet<2>(second));
    return withSets(ByteSet<4>(first), ByteSet<4>(second));
}
#else
// Jumps from one place of the first byte's variants to the next. found is set when the
// jumps decided the search.
bool findByJumps(const Scan& s, const Variants& first, bool& found)
{
    if (s.size < 256 || first.count > first.bytes.size())
        return false;
    std::array<const char*, 4> next{};
    auto find = [&](size_t v, qsizetype from) {
        next[v] = from < s.starts
            ? static_cast<const char*>(std::memchr(s.base + from, first.bytes[v], size_t(s.starts - from)))
            : nullptr;
    };
    for (size_t v = 0; v < first.count; ++v)
        find(v, 0);
    for (;;) {
        size_t v = first.count;
        for (size_t u = 0; u < first.count; ++u)
            if (next[u] && (v == first.count || next[u] < next[v]))
                v = u;
        if (v == first.count)
            return found = false, true;
        const qsizetype at = next[v] - s.base;
        if (s.matchesAt(at))
            return found = true, true;
        find(v, at + 1);
    }
}
#endif

} // namespace

bool containsLowered(QByteArrayView text, QByteArrayView needle)
{
    const qsizetype m = needle.size();
    if (m == 0)
        return true;
    if (text.size() < m)
        return false;
    const Scan s{text.data(), text.size(), text.size() - m + 1, needle};
    const Variants first = variantsOf(needle[0]);
    qsizetype i = 0;
#if defined(__SSE2__)
    if (findByBlocks(s, first, i))
        return true;
#else
    if (bool found = false; findByJumps(s, first, found))
        return found;
#endif
    const std::array<char, 256>& lower = lowerTable();
    for (; i < s.starts; ++i)
        if (lower[uchar(s.base[i])] == needle[0] && s.matchesAt(i))
            return true;
    return false;
}

} // namespace loweredsearch

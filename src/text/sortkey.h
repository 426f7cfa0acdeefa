#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <QStringView>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

// The order of the sorted lists on screen: alphabetical without regard to letter case,
// Swedish style (å, ä, ö after z; accented letters with their base letter; æ with ä,
// ø with ö, ü with y), spaces and punctuation before digits, digits before letters.
// The key is computed once per item; two items compare by key, then by their text, so
// the order is total and the same on every run.
namespace sortkey {

// Comparing two keys is a plain byte comparison.
QByteArray make(QStringView text);
// Appends the key of text to out and returns its length.
qsizetype appendTo(QByteArray& out, QStringView text);

inline int compareKeys(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const int c = n ? std::memcmp(a.constData(), b.constData(), size_t(n)) : 0;
    if (c != 0)
        return c;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

inline bool less(QByteArrayView keyA, QStringView a, QByteArrayView keyB, QStringView b)
{
    const int c = compareKeys(keyA, keyB);
    if (c != 0)
        return c < 0;
    return a.compare(b) < 0;
}

// Sorting many items by their keys at once. Each item carries the first 16 bytes of its
// key beside it (bytes past the key's end are 0), so that a radix pass on those bytes
// puts most items in place without touching the keys; only items whose 16 bytes are
// all equal are ordered by the full comparison. A shorter key reads as padded with 0,
// and no real key byte is below 0, so the order of the prefixes never contradicts the
// order of the keys.
template <typename T>
struct Prefixed {
    std::array<quint64, 2> prefix; // bytes 0-7 and 8-15 of the key, the first byte highest
    T item;
};

// The two words of the prefix of key.
inline std::array<quint64, 2> prefixOf(QByteArrayView key)
{
    std::array<uchar, 16> b{};
    std::memcpy(b.data(), key.data(), size_t(std::min<qsizetype>(key.size(), 16)));
    std::array<quint64, 2> out{};
    for (int i = 0; i < 16; ++i)
        out[size_t(i / 8)] = (out[size_t(i / 8)] << 8) | b[size_t(i)];
    return out;
}

namespace detail {

template <typename T>
inline uchar byteAt(const Prefixed<T>& p, int d)
{
    return uchar(p.prefix[size_t(d / 8)] >> (56 - 8 * (d % 8)));
}

// Sorts a[0..n) whose prefixes agree in their first d bytes; tmp has room for n items.
template <typename T, typename Less>
void radixSort(Prefixed<T>* a, size_t n, int d, Prefixed<T>* tmp, const Less& less)
{
    auto full = [&](const Prefixed<T>& x, const Prefixed<T>& y) {
        if (x.prefix != y.prefix)
            return x.prefix < y.prefix;
        return less(x.item, y.item);
    };
    // Few items, or all 16 bytes used up: comparing is cheaper than counting.
    constexpr size_t kSmall = 32;
    for (;;) {
        if (n < kSmall || d == 16) {
            std::sort(a, a + n, full);
            return;
        }
        std::array<size_t, 257> start{};
        for (size_t i = 0; i < n; ++i)
            ++start[size_t(byteAt(a[i], d)) + 1];
        // All in one bucket: go on with the next byte without moving anything.
        if (std::find(start.begin() + 1, start.end(), n) != start.end()) {
            ++d;
            continue;
        }
        for (size_t b = 1; b < start.size(); ++b)
            start[b] += start[b - 1];
        std::array<size_t, 256> next{};
        std::copy(start.begin(), start.end() - 1, next.begin());
        for (size_t i = 0; i < n; ++i)
            tmp[next[byteAt(a[i], d)]++] = std::move(a[i]);
        std::move(tmp, tmp + n, a);
        for (size_t b = 0; b < 256; ++b) {
            const size_t size = start[b + 1] - start[b];
            if (size > 1)
                radixSort(a + start[b], size, d + 1, tmp + start[b], less);
        }
        return;
    }
}

} // namespace detail

// Sorts items by prefix, and items of equal prefix by less(a.item, b.item), which must
// order them as their whole keys (and then their texts) do.
template <typename T, typename Less>
void sortPrefixed(std::vector<Prefixed<T>>& items, const Less& less)
{
    std::vector<Prefixed<T>> tmp(items.size());
    detail::radixSort(items.data(), items.size(), 0, tmp.data(), less);
}

} // namespace sortkey

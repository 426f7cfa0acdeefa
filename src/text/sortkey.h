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

// Sorting many items by their keys at once: a radix sort on the key bytes. Each item
// carries 16 bytes of its key beside it (bytes past the key's end are 0), so that the
// passes read no key; items whose 16 bytes agree take the next 16 bytes of their keys
// and go on. A shorter key reads as padded with 0, and an item whose bytes so far agree
// with another's and which ends first is the prefix of that other, so the order of the
// bytes never contradicts the order of the keys; small groups, and keys that end
// together, are ordered by the full comparison (the keys, then the texts).
template <typename T> struct Prefixed {
    std::array<quint64, 2> prefix; // 16 bytes of the key, the first byte highest
    T item;
};

// The 16 bytes of key from byte from on, as two words.
inline std::array<quint64, 2> prefixOf(QByteArrayView key, qsizetype from = 0)
{
    std::array<uchar, 16> b{};
    if (from < key.size())
        std::memcpy(b.data(), key.data() + from, size_t(std::min<qsizetype>(key.size() - from, 16)));
    std::array<quint64, 2> out{};
    for (int i = 0; i < 16; ++i)
        out[size_t(i / 8)] = (out[size_t(i / 8)] << 8) | b[size_t(i)];
    return out;
}

namespace detail {

template <typename T> inline uchar byteAt(const Prefixed<T>& p, int d)
{
    return uchar(p.prefix[size_t(d / 8)] >> (56 - 8 * (d % 8)));
}

// Sorts a[0..n), whose keys agree in their first offset + d bytes (read as padded) and
// whose prefixes hold the bytes from offset on; tmp has room for n items.
template <typename T, typename KeyOf, typename TieLess>
void radixSort(Prefixed<T>* a, size_t n, int d, qsizetype offset, Prefixed<T>* tmp, const KeyOf& keyOf,
               const TieLess& tieLess)
{
    // Few items: comparing is cheaper than counting.
    constexpr size_t kSmall = 32;
    for (;;) {
        if (n < kSmall) {
            std::sort(a, a + n, [&](const Prefixed<T>& x, const Prefixed<T>& y) {
                if (x.prefix != y.prefix)
                    return x.prefix < y.prefix;
                const int c = compareKeys(keyOf(x.item), keyOf(y.item));
                return c != 0 ? c < 0 : tieLess(x.item, y.item);
            });
            return;
        }
        if (d == 16) {
            // The 16 bytes agree: on with the next 16, unless every key has ended.
            offset += 16;
            bool longer = false;
            for (size_t i = 0; i < n; ++i) {
                const QByteArrayView key = keyOf(a[i].item);
                a[i].prefix = prefixOf(key, offset);
                longer = longer || key.size() > offset;
            }
            if (!longer) {
                // Equal keys, padding included; shorter keys first, then the texts.
                std::sort(a, a + n, [&](const Prefixed<T>& x, const Prefixed<T>& y) {
                    const qsizetype lx = keyOf(x.item).size();
                    const qsizetype ly = keyOf(y.item).size();
                    return lx != ly ? lx < ly : tieLess(x.item, y.item);
                });
                return;
            }
            d = 0;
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
                radixSort(a + start[b], size, d + 1, offset, tmp + start[b], keyOf, tieLess);
        }
        return;
    }
}

} // namespace detail

// Sorts items (their prefixes made by prefixOf(keyOf(item))) by their keys, and items
// of equal keys by tieLess.
template <typename T, typename KeyOf, typename TieLess>
void sortPrefixed(std::vector<Prefixed<T>>& items, const KeyOf& keyOf, const TieLess& tieLess)
{
    std::vector<Prefixed<T>> tmp(items.size());
    detail::radixSort(items.data(), items.size(), 0, 0, tmp.data(), keyOf, tieLess);
}

} // namespace sortkey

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

// The same order read straight from the texts, without making their keys: comparing
// two texts' keys, and key then text. A list of a million entries keeps no keys beside
// its texts.
int compareKeysOf(QStringView a, QStringView b);
inline bool less(QStringView a, QStringView b)
{
    const int c = compareKeysOf(a, b);
    return c != 0 ? c < 0 : a.compare(b) < 0;
}

// Sixteen bytes of text's key from key byte from on, as two words, the first byte
// highest; bytes past the key's end are 0. hasBytes (when given) tells whether the key
// reaches byte from.
using Prefix = std::array<quint64, 2>;
Prefix prefixOf(QStringView text, qsizetype from = 0, bool* hasBytes = nullptr);

// Sorting many items by their keys at once: a radix sort on the key bytes, in place.
// Each item carries 16 bytes of its key beside it, so that the passes read no text;
// items whose 16 bytes agree take the next 16 bytes of their keys and go on. A shorter
// key reads as padded with 0, and an item whose bytes so far agree with another's and
// which ends first is the prefix of that other, so the order of the bytes never
// contradicts the order of the keys; small groups, keys that end together and keys
// that agree far into the text are ordered by the full comparison (the keys, then
// tieLess).
template <typename T> struct Prefixed {
    Prefix prefix; // 16 bytes of the key, the first byte highest
    T item;
};

namespace detail {

template <typename T> inline uchar byteAt(const Prefixed<T>& p, int d)
{
    return uchar(p.prefix[size_t(d / 8)] >> (56 - 8 * (d % 8)));
}

// Sorts a[0..n), whose keys agree in their first offset + d bytes (read as padded) and
// whose prefixes hold the bytes from offset on.
template <typename T, typename TextOf, typename TieLess>
void radixSort(Prefixed<T>* a, size_t n, int d, qsizetype offset, const TextOf& textOf,
               const TieLess& tieLess)
{
    // Few items: comparing is cheaper than counting.
    constexpr size_t kSmall = 32;
    // Reading the key that far into a text walks the text from its start each time;
    // groups that still agree there are compared instead.
    constexpr qsizetype kDeepest = 64;
    const auto fullLess = [&](const Prefixed<T>& x, const Prefixed<T>& y) {
        if (x.prefix != y.prefix)
            return x.prefix < y.prefix;
        const int c = compareKeysOf(textOf(x.item), textOf(y.item));
        return c != 0 ? c < 0 : tieLess(x.item, y.item);
    };
    for (;;) {
        if (n < kSmall) {
            // A small group whose 16 bytes all agree takes its next 16 bytes first, so
            // that comparing rarely needs the texts.
            const bool same = n > 2
                && std::all_of(a + 1, a + n, [&](const Prefixed<T>& x) { return x.prefix == a[0].prefix; });
            if (!same || offset + 16 >= kDeepest) {
                std::sort(a, a + n, fullLess);
                return;
            }
            d = 16;
        }
        if (d == 16) {
            // The 16 bytes agree: on with the next 16, unless every key has ended.
            offset += 16;
            bool longer = false;
            if (offset < kDeepest) {
                for (size_t i = 0; i < n; ++i) {
                    bool has = false;
                    a[i].prefix = prefixOf(textOf(a[i].item), offset, &has);
                    longer = longer || has;
                }
            }
            if (!longer) {
                // Equal prefixes: the full comparison orders them.
                std::sort(a, a + n, fullLess);
                return;
            }
            d = 0;
            continue;
        }
        std::array<size_t, 256> count{};
        for (size_t i = 0; i < n; ++i)
            ++count[byteAt(a[i], d)];
        // All in one bucket: go on with the next byte without moving anything.
        if (std::find(count.begin(), count.end(), n) != count.end()) {
            ++d;
            continue;
        }
        std::array<size_t, 256> start{};
        for (size_t b = 1; b < 256; ++b)
            start[b] = start[b - 1] + count[b - 1];
        // Each item goes to its bucket by swaps (American flag sort): no second array.
        std::array<size_t, 256> next = start;
        for (size_t b = 0; b < 256; ++b) {
            const size_t end = start[b] + count[b];
            while (next[b] < end) {
                Prefixed<T> v = std::move(a[next[b]]);
                size_t c = byteAt(v, d);
                while (c != b) {
                    std::swap(v, a[next[c]++]);
                    c = byteAt(v, d);
                }
                a[next[b]++] = std::move(v);
            }
        }
        for (size_t b = 0; b < 256; ++b)
            if (count[b] > 1)
                radixSort(a + start[b], count[b], d + 1, offset, textOf, tieLess);
        return;
    }
}

} // namespace detail

// Sorts items (their prefixes made by prefixOf(textOf(item))) by the keys of their
// texts, and items of equal keys by tieLess.
template <typename T, typename TextOf, typename TieLess>
void sortPrefixed(std::vector<Prefixed<T>>& items, const TextOf& textOf, const TieLess& tieLess)
{
    detail::radixSort(items.data(), items.size(), 0, 0, textOf, tieLess);
}

} // namespace sortkey

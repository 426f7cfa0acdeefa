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

// A text whose key is read: UTF-16 characters, or the Windows-1252 bytes a list file
// holds (a byte a character). A text has the same key and the same place in the order
// in either form, so texts of both forms can be compared and sorted together.
class Text {
public:
    Text(QStringView text) : utf16_(text.utf16()), size_(text.size()) { }
    Text(const QString& text) : Text(QStringView(text)) { }
    static Text fromCp1252(QByteArrayView bytes)
    {
        Text t{QStringView()};
        t.bytes_ = reinterpret_cast<const uchar*>(bytes.data());
        t.size_ = bytes.size();
        t.isBytes_ = true;
        return t;
    }
    qsizetype size() const { return size_; }
    bool isBytes() const { return isBytes_; }
    const char16_t* utf16() const { return utf16_; }
    const uchar* bytes() const { return bytes_; }

private:
    const char16_t* utf16_ = nullptr;
    const uchar* bytes_ = nullptr;
    qsizetype size_ = 0;
    bool isBytes_ = false;
};

// The same order read straight from the texts, without making their keys: comparing
// two texts' keys, and key then text. A list of a million entries keeps no keys beside
// its texts.
int compareKeysOf(Text a, Text b);
// The texts' own order, that of QString::compare: UTF-16 code unit by code unit.
int compareTexts(Text a, Text b);
inline bool less(Text a, Text b)
{
    const int c = compareKeysOf(a, b);
    return c != 0 ? c < 0 : compareTexts(a, b) < 0;
}

// Sixteen bytes of text's key from key byte from on, as two words, the first byte
// highest; bytes past the key's end are 0. hasBytes (when given) tells whether the key
// reaches byte from.
using Prefix = std::array<quint64, 2>;
Prefix prefixOf(Text text, qsizetype from = 0, bool* hasBytes = nullptr);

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

// For sorting many items (sortPrefixedMany): 32 bytes of the key beside each item, so
// that the items whose first 16 bytes agree, most of them in a large list, go on
// without reading their texts from all over memory.
template <typename T> struct LongPrefixed {
    Prefix prefix; // key bytes 0 to 15
    Prefix next;   // key bytes 16 to 31
    T item;
};
// The first 32 bytes of text's key, as prefixOf(text) and prefixOf(text, 16) give them.
std::array<Prefix, 2> prefixesOf(Text text);
template <typename T> LongPrefixed<T> longPrefixed(Text text, T item)
{
    const std::array<Prefix, 2> p = prefixesOf(text);
    return {p[0], p[1], std::move(item)};
}

namespace detail {

template <typename P> inline uchar byteAt(const P& p, int d)
{
    return uchar(p.prefix[size_t(d / 8)] >> (56 - 8 * (d % 8)));
}

// The key bytes from offset on into the prefixes of a[0..n); whether any key goes on
// past offset.
template <typename T, typename TextOf>
bool takeNextPrefixes(Prefixed<T>* a, size_t n, qsizetype offset, const TextOf& textOf)
{
    bool longer = false;
    for (size_t i = 0; i < n; ++i) {
        bool has = false;
        a[i].prefix = prefixOf(textOf(a[i].item), offset, &has);
        longer = longer || has;
    }
    return longer;
}

// The buckets of one key byte: the bytes that occur (in the order they are first met,
// then in byte order), how many items each holds (a list holds far fewer than 2^32) and
// where each starts.
struct Buckets {
    std::array<quint32, 256> count{};
    std::array<quint32, 256> start;
    std::array<uchar, 256> seen;
    int kinds = 0;
};

template <typename T> void countBytes(const Prefixed<T>* a, size_t n, int d, Buckets& b)
{
    for (size_t i = 0; i < n; ++i) {
        const uchar c = byteAt(a[i], d);
        if (b.count[c]++ == 0)
            b.seen[size_t(b.kinds++)] = c;
    }
}

// Moves each item of a to the bucket of its byte d.
template <typename T> void moveToBuckets(Prefixed<T>* a, int d, Buckets& buckets)
{
    // Only the buckets that occur are visited, in byte order: a group holds a few
    // dozen different bytes, not 256.
    std::sort(buckets.seen.begin(), buckets.seen.begin() + buckets.kinds);
    std::array<quint32, 256> next;
    quint32 at = 0;
    for (int k = 0; k < buckets.kinds; ++k) {
        const uchar b = buckets.seen[size_t(k)];
        buckets.start[b] = next[b] = at;
        at += buckets.count[b];
    }
    // Each item goes to its bucket by swaps (American flag sort): no second array.
    for (int k = 0; k < buckets.kinds; ++k) {
        const uchar b = buckets.seen[size_t(k)];
        const quint32 end = buckets.start[b] + buckets.count[b];
        while (next[b] < end) {
            Prefixed<T> v = std::move(a[next[b]]);
            uchar c = byteAt(v, d);
            while (c != b) {
                std::swap(v, a[next[c]++]);
                c = byteAt(v, d);
            }
            a[next[b]++] = std::move(v);
        }
    }
}

// Sorts a[0..n), whose keys agree in their first offset + d bytes (read as padded) and
// whose prefixes hold the bytes from offset on.
template <typename T, typename TextOf, typename TieLess>
void radixSort(Prefixed<T>* a, size_t n, int d, qsizetype offset, const TextOf& textOf,
               const TieLess& tieLess)
{
    // Few items: comparing is cheaper than counting.
    constexpr size_t kSmall = 12;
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
            if (offset >= kDeepest || !takeNextPrefixes(a, n, offset, textOf)) {
                // Equal prefixes: the full comparison orders them.
                std::sort(a, a + n, fullLess);
                return;
            }
            d = 0;
            continue;
        }
        Buckets buckets;
        countBytes(a, n, d, buckets);
        // All in one bucket: go on with the next byte without moving anything.
        if (buckets.kinds == 1) {
            ++d;
            continue;
        }
        moveToBuckets(a, d, buckets);
        for (int k = 0; k < buckets.kinds; ++k) {
            const uchar b = buckets.seen[size_t(k)];
            if (buckets.count[b] > 1)
                radixSort(a + buckets.start[b], buckets.count[b], d + 1, offset, textOf, tieLess);
        }
        return;
    }
}

} // namespace detail

namespace detail {

template <typename P> inline bool samePrefix(const P& x, const P& y)
{
    return x.prefix[0] == y.prefix[0] && x.prefix[1] == y.prefix[1];
}

// Items that fit in the cache twice over (the items and their spare room), where the
// passes of a counting sort cost no trips to memory.
constexpr size_t kInCache = 16384;

// Orders a[0..n) stably by bytes d..15 of their prefixes, with b as spare room for n
// items. A group small enough for the cache takes one counting pass per byte, the last
// byte first, between a and b; a larger one is first split by byte d into b, and each
// part sorted the same way and put back.
template <typename P> void sortByPrefixBytes(P* a, P* b, size_t n, int d)
{
    if (n < 2 || d >= 16)
        return;
    if (n > kInCache && d < 15) {
        std::array<size_t, 256> count{};
        for (size_t i = 0; i < n; ++i)
            ++count[byteAt(a[i], d)];
        if (std::find(count.begin(), count.end(), n) != count.end()) {
            sortByPrefixBytes(a, b, n, d + 1); // every item has the same byte here
            return;
        }
        std::array<size_t, 256> next;
        size_t at = 0;
        for (size_t k = 0; k < 256; ++k) {
            next[k] = at;
            at += count[k];
        }
        for (size_t i = 0; i < n; ++i)
            b[next[byteAt(a[i], d)]++] = a[i];
        for (size_t k = 0, from = 0; k < 256; from += count[k++]) {
            sortByPrefixBytes(b + from, a + from, count[k], d + 1);
            std::copy(b + from, b + from + count[k], a + from);
        }
        return;
    }
    // All sixteen bytes are counted, with shifts the compiler knows, though only those
    // from d on are sorted by.
    std::array<std::array<quint32, 256>, 16> count{};
    for (size_t i = 0; i < n; ++i) {
#pragma GCC unroll 16
        for (int k = 0; k < 16; ++k)
            ++count[size_t(k)][byteAt(a[i], k)];
    }
    P* from = a;
    P* to = b;
    for (int k = 15; k >= d; --k) {
        std::array<quint32, 256>& c = count[size_t(k)];
        if (std::find(c.begin(), c.end(), quint32(n)) != c.end())
            continue; // every item has the same byte here
        quint32 at = 0;
        for (quint32& m : c) {
            const quint32 here = m;
            m = at;
            at += here;
        }
        for (size_t i = 0; i < n; ++i)
            to[c[byteAt(from[i], k)]++] = from[i];
        std::swap(from, to);
    }
    if (from != a)
        std::copy(from, from + n, a);
}

} // namespace detail

// The same for many items, with spare room to sort into (kept by the caller for the
// next sort: fresh memory is slow to touch). First by the sixteen bytes beside each
// item, in counting passes that stream through memory, where the in-place sort would
// swap items across the whole array. Then each run of items whose sixteen bytes agree
// is ordered by the rest of their keys in place (detail::radixSort), starting from the
// next sixteen bytes they carry: only items whose 32 bytes agree read their texts.
template <typename T, typename TextOf, typename TieLess>
void sortPrefixedMany(std::vector<LongPrefixed<T>>& items, std::vector<LongPrefixed<T>>& spare,
                      const TextOf& textOf, const TieLess& tieLess)
{
    const size_t n = items.size();
    spare.resize(n);
    LongPrefixed<T>* a = items.data();
    detail::sortByPrefixBytes(a, spare.data(), n, 0);
    std::vector<Prefixed<T>> run;
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        while (j < n && detail::samePrefix(a[j], a[i]))
            ++j;
        if (j - i > 1) {
            run.clear();
            for (size_t k = i; k < j; ++k)
                run.push_back({a[k].next, a[k].item});
            detail::radixSort(run.data(), run.size(), 0, 16, textOf, tieLess);
            for (size_t k = i; k < j; ++k)
                a[k].item = run[k - i].item;
        }
        i = j;
    }
}

} // namespace sortkey

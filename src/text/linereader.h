#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Reads lines the way every text file of the program is read: a line ends at CR, and
// one LF right after that CR is skipped; a lone LF is an ordinary character of the
// line; a last line without CR is read to the end of the data.
template <typename View> class BasicLineReader {
public:
    explicit BasicLineReader(View data) : data_(data) { }

    bool atEnd() const { return pos_ >= data_.size(); }
    qsizetype position() const { return pos_; }

    // The next line; an empty view at the end (check atEnd() first). Inlined: a call per
    // line would cost more than finding its end.
    Q_ALWAYS_INLINE View next()
    {
        const qsizetype start = pos_;
        const qsizetype n = data_.size();
        qsizetype i = start;
        if constexpr (std::is_same_v<View, QByteArrayView>) {
            i = nextCr(start);
        } else {
            while (i < n && data_[i] != '\r')
                ++i;
        }
        View line = data_.sliced(start, i - start);
        if (i < n) {
            ++i; // the CR
            if (i < n && data_[i] == '\n')
                ++i;
        }
        pos_ = i;
        return line;
    }

private:
    // The first CR at or after from (which never goes back), or the end of the data.
    // Lines of a list file are short: a call per line to search for the CR costs more
    // than the search itself. So the CRs of 64 bytes at a time are kept as the bits of
    // a mask, and most lines take the next bit.
    qsizetype nextCr(qsizetype from)
    {
        const qsizetype n = data_.size();
        const char* p = data_.data();
#if defined(__SSE2__)
        for (;;) {
            const qsizetype off = from - block_;
            if (off < 64) {
                const quint64 m = off > 0 ? mask_ & (~quint64(0) << off) : mask_;
                if (m)
                    return block_ + std::countr_zero(m);
                block_ += 64;
            } else {
                block_ = from;
            }
            if (block_ + 64 > n)
                break;
            mask_ = crsAt(p + block_);
            if (mask_ == 0)
                return afterLongLine();
        }
        // The last bytes, fewer than a block.
        mask_ = 0;
#endif
        const void* cr = from < n ? std::memchr(p + from, '\r', size_t(n - from)) : nullptr;
        return cr ? static_cast<const char*>(cr) - p : n;
    }

#if defined(__SSE2__)
    // A block without a CR: the rest of that long line at memchr's pace, and the next
    // block from its CR. Kept out of line, so that next() stays small enough to inline.
    Q_NEVER_INLINE qsizetype afterLongLine()
    {
        const qsizetype n = data_.size();
        const char* p = data_.data();
        const void* cr = std::memchr(p + block_ + 64, '\r', size_t(n - block_ - 64));
        if (!cr)
            return n;
        block_ = static_cast<const char*>(cr) - p;
        if (block_ + 64 <= n)
            mask_ = crsAt(p + block_);
        return block_;
    }

    // The CRs of the 64 bytes at q, as bits.
    static quint64 crsAt(const char* q)
    {
        const auto crs = [cr = _mm_set1_epi8('\r')](const char* at) {
            return quint64(quint16(_mm_movemask_epi8(
                _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), cr))));
        };
        return crs(q) | crs(q + 16) << 16 | crs(q + 32) << 32 | crs(q + 48) << 48;
    }
#endif

    View data_;
    qsizetype pos_ = 0;
    // The CRs of the 64 bytes from block_ on (bit k: the byte at block_ + k).
    qsizetype block_ = -64;
    quint64 mask_ = 0;
};

using LineReader = BasicLineReader<QByteArrayView>;
using TextLineReader = BasicLineReader<QStringView>;

// Reads lines that end at CR LF, at a lone CR or at a lone LF: for text files that the
// user writes with any editor of this system, where a line ends in LF alone. The list
// files keep the rule of LineReader.
class AnyLineEndReader {
public:
    explicit AnyLineEndReader(QByteArrayView data) : data_(data) { }

    bool atEnd() const { return pos_ >= data_.size(); }

    // The next line; an empty view at the end (check atEnd() first).
    QByteArrayView next()
    {
        const qsizetype start = pos_;
        const qsizetype n = data_.size();
        // The first CR or LF: an LF, then a CR before it.
        const char* from = data_.data() + start;
        const void* lf = start < n ? std::memchr(from, '\n', size_t(n - start)) : nullptr;
        const qsizetype limit = lf ? static_cast<const char*>(lf) - data_.data() : n;
        const void* cr = limit > start ? std::memchr(from, '\r', size_t(limit - start)) : nullptr;
        qsizetype i = cr ? static_cast<const char*>(cr) - data_.data() : limit;
        const QByteArrayView line = data_.sliced(start, i - start);
        if (i < n) {
            if (data_[i] == '\r' && i + 1 < n && data_[i + 1] == '\n')
                ++i;
            ++i;
        }
        pos_ = i;
        return line;
    }

private:
    QByteArrayView data_;
    qsizetype pos_ = 0;
};

// True when the text ends with a complete line, that is in CR or CR LF (an empty text
// too). Data appended to a text that does not would run into its last line.
inline bool endsWithLineEnd(QByteArrayView text)
{
    if (text.isEmpty() || text.back() == '\r')
        return true;
    return text.size() >= 2 && text.back() == '\n' && text[text.size() - 2] == '\r';
}

// Reads, by the rule of LineReader, the lines of data that comes a part at a time (a
// file read in parts, never held whole): each line goes to take(QByteArrayView) whole,
// also one that runs across the parts' edges; finish() hands on a last line that has no
// CR.
template <typename Take> class PartLineReader {
public:
    explicit PartLineReader(Take take) : take_(std::move(take)) {}

    void feed(QByteArrayView part)
    {
        const char* p = part.data();
        const char* const end = p + part.size();
        if (skipLf_ && p < end && *p == '\n')
            ++p;
        skipLf_ = false;
        while (p < end) {
            const char* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(end - p)));
            if (!cr) {
                pending_.append(p, end - p);
                return;
            }
            if (pending_.isEmpty()) {
                take_(QByteArrayView(p, cr - p));
            } else {
                pending_.append(p, cr - p);
                take_(QByteArrayView(pending_));
                pending_.resize(0);
            }
            p = cr + 1;
            if (p == end)
                skipLf_ = true; // its LF may start the next part
            else if (*p == '\n')
                ++p;
        }
    }

    void finish()
    {
        if (!pending_.isEmpty())
            take_(QByteArrayView(pending_));
        pending_.clear();
    }

private:
    Take take_;
    QByteArray pending_; // the start of a line that goes on in the next part
    bool skipLf_ = false; // the last part ended with a CR
};

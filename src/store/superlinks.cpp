#include "store/superlinks.h"

#include "store/codec.h"
#include "store/linereader.h"
#include "store/pairreader.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace store {
namespace {

// The bytes a keyword line must hold to equal text; false when no line can (the text
// is empty, holds a line end, or has characters the code page lacks).
bool keywordBytes(const QString& text, QByteArray& out)
{
    if (text.isEmpty() || text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))
        || !cp1252::canEncode(text))
        return false;
    out = cp1252::encode(text);
    return true;
}

// Does a line of data begin at pos? Lines begin at the start, after a CR, and after
// the one LF that follows a CR (that LF belongs to the line end).
bool isLineStart(const char* p, qsizetype pos)
{
    if (pos == 0)
        return true;
    if (p[pos - 1] == '\r')
        return p[pos] != '\n';
    return p[pos - 1] == '\n' && pos >= 2 && p[pos - 2] == '\r';
}

// The next place i, from `from` on with i + 64 <= last, where p[i] == first and
// p[i + m] == CR, or -1 when there is none; `from` is left just past the place found,
// or where the search stopped. Typing runs this over the whole file on every change,
// so it compares 64 bytes at a time with the widest vectors the processor has.
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
qsizetype
nextCandidate(const char* p, qsizetype& from, qsizetype last, qsizetype m, unsigned char first)
{
    qsizetype h = from;
#if defined(__GNUC__)
    using Bytes = unsigned char __attribute__((vector_size(32)));
    const Bytes firsts = Bytes{} + first;
    const Bytes crs = Bytes{} + static_cast<unsigned char>('\r');
    for (; h + 64 <= last; h += 64) {
        Bytes halves[2];
        for (int k = 0; k < 2; ++k) {
            Bytes a, b;
            std::memcpy(&a, p + h + 32 * k, sizeof a);
            std::memcpy(&b, p + h + 32 * k + m, sizeof b);
            halves[k] = Bytes((a == firsts) & (b == crs));
        }
        const Bytes any = halves[0] | halves[1];
        std::uint64_t anyWords[4];
        std::memcpy(anyWords, &any, sizeof anyWords);
        if ((anyWords[0] | anyWords[1] | anyWords[2] | anyWords[3]) == 0)
            continue;
        std::uint64_t words[8];
        std::memcpy(words, halves, sizeof words);
        for (int j = 0; j < 8; ++j) {
            if (words[j] == 0)
                continue;
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(words[j])
                                                                       : std::countl_zero(words[j]);
            const qsizetype i = h + j * 8 + bit / 8;
            from = i + 1;
            return i;
        }
    }
#else
    for (; h + 64 <= last; ++h) {
        if (p[h] == char(first) && p[h + m] == '\r') {
            from = h + 1;
            return h;
        }
    }
#endif
    from = h;
    return -1;
}

// The number of CRs in p[from, to). A keyword found far down the file needs the CRs
// before it counted, so this runs at the same speed as the search.
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
qsizetype
countCRs(const char* p, qsizetype from, qsizetype to)
{
    qsizetype total = 0;
    qsizetype i = from;
#if defined(__GNUC__)
    using Bytes = unsigned char __attribute__((vector_size(32)));
    const Bytes crs = Bytes{} + static_cast<unsigned char>('\r');
    while (i + 32 <= to) {
        // Per-byte tallies, added up before any can pass 255.
        Bytes tally{};
        for (int round = 0; round < 255 && i + 32 <= to; ++round, i += 32) {
            Bytes a;
            std::memcpy(&a, p + i, sizeof a);
            tally -= Bytes(a == crs); // a match compares as all ones, that is -1
        }
        std::uint64_t words[4];
        std::memcpy(words, &tally, sizeof words);
        for (std::uint64_t w : words) {
            // Pairs of bytes into 16-bit sums, then the four sums into the top 16 bits.
            w = (w & 0x00ff00ff00ff00ffULL) + ((w >> 8) & 0x00ff00ff00ff00ffULL);
            total += qsizetype((w * 0x0001000100010001ULL) >> 48);
        }
    }
#endif
    for (; i < to; ++i)
        total += p[i] == '\r';
    return total;
}

// Is there a LF that does not follow a CR? Typing asks this of the whole file on every
// change, so it looks at 32 bytes at a time.
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
bool hasLoneLF(const char* p, qsizetype n)
{
    if (n == 0)
        return false;
    if (p[0] == '\n')
        return true;
    qsizetype i = 1;
#if defined(__GNUC__)
    using Bytes = unsigned char __attribute__((vector_size(32)));
    const Bytes lfs = Bytes{} + static_cast<unsigned char>('\n');
    const Bytes crs = Bytes{} + static_cast<unsigned char>('\r');
    for (; i + 32 <= n; i += 32) {
        Bytes here, before;
        std::memcpy(&here, p + i, sizeof here);
        std::memcpy(&before, p + i - 1, sizeof before);
        const Bytes lone = Bytes((here == lfs) & ~(before == crs));
        std::uint64_t words[4];
        std::memcpy(words, &lone, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) != 0)
            return true;
    }
#endif
    for (; i < n; ++i)
        if (p[i] == '\n' && p[i - 1] != '\r')
            return true;
    return false;
}

// The file's data with every lone LF made a CR, so that the readers below, which end
// lines at CR, end them there too; the data itself when it holds no lone LF.
QByteArrayView crLineEnds(QByteArrayView data, QByteArray& buffer)
{
    if (!hasLoneLF(data.data(), data.size()))
        return data;
    buffer = data.toByteArray();
    char* out = buffer.data();
    for (qsizetype i = 0; i < data.size(); ++i)
        if (data[i] == '\n' && (i == 0 || data[i - 1] != '\r'))
            out[i] = '\r';
    return buffer;
}

// Scans data for whole lines equal to a text, telling keyword lines (the 1st, 3rd, ...)
// from link lines by counting the CRs before a hit: every CR ends exactly one line.
// Only the places that nextCandidate finds are compared in full.
class KeywordScan {
public:
    KeywordScan(QByteArrayView data, QByteArrayView wanted)
        : p_(data.data()), n_(data.size()), w_(wanted.data()), m_(wanted.size())
    {
    }

    bool found()
    {
        if (m_ > n_)
            return false;
        const qsizetype last = n_ - m_; // a hit there ends the file: its line has no CR
        qsizetype h = 0;
        for (qsizetype i; (i = nextCandidate(p_, h, last, m_, static_cast<unsigned char>(w_[0]))) >= 0;)
            if (isKeyword(i))
                return true;
        for (; h < last; ++h)
            if (p_[h + m_] == '\r' && isKeyword(h))
                return true;
        return isKeyword(last);
    }

private:
    // Is the text a whole line at pos (its end already checked), and a keyword line?
    bool isKeyword(qsizetype pos)
    {
        if (p_[pos] != w_[0] || std::memcmp(p_ + pos, w_, size_t(m_)) != 0 || !isLineStart(p_, pos))
            return false;
        crs_ += countCRs(p_, counted_, pos);
        counted_ = pos;
        return crs_ % 2 == 0;
    }

    const char* p_;
    qsizetype n_;
    const char* w_;
    qsizetype m_;
    qsizetype counted_ = 0; // CRs are counted up to here
    qsizetype crs_ = 0;
};

} // namespace

bool superlinkMatches(QByteArrayView fileData, const QString& typed)
{
    QByteArray wanted;
    if (!keywordBytes(typed, wanted))
        return false;
    QByteArray buffer;
    return KeywordScan(crLineEnds(fileData, buffer), wanted).found();
}

Error findSuperlink(QByteArrayView fileData, const QString& keyword, QString& link, bool& found)
{
    found = false;
    link.clear();
    QByteArray wanted;
    const bool searchable = keywordBytes(keyword, wanted);
    QByteArray buffer;
    for (PairReader reader(crLineEnds(fileData, buffer)); !reader.atEnd();) {
        const PairReader::Pair p = reader.next();
        if (!p.complete)
            return Error::pastEndOfFile();
        if (searchable && p.first == QByteArrayView(wanted)) {
            link = cp1252::decode(p.second);
            found = true;
            return {};
        }
    }
    return {};
}

} // namespace store

#include "store/superlinks.h"

#include "text/cp1252.h"
#include "text/linereader.h"
#include "text/pairreader.h"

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

// Does a line that starts with a byte other than LF begin at pos? Such a line begins at
// the start and after any line end: a CR, a LF, or the LF of a CR LF.
bool isLineStart(const char* p, qsizetype pos)
{
    return pos == 0 || p[pos - 1] == '\r' || p[pos - 1] == '\n';
}

bool endsLine(char c)
{
    return c == '\r' || c == '\n';
}

// The next place i, from `from` on with i + 128 <= last, where the text w of m bytes
// may stand as a whole line: p[i] and p[i + m - 1] are its first and last bytes and
// p[i + m] may end a line (a byte from 8 to 15: CR and LF, and a few other controls,
// which one test covers at once). -1 when there is none; `from` is left just past the place
// found, or where the search stopped. Typing runs this over the whole file on every
// change, so it compares 128 bytes at a time with the widest vectors the processor has.
// Its first and last bytes together let through a few places a file; the first byte
// alone, hundreds.
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
qsizetype
nextCandidate(const char* p, qsizetype& from, qsizetype last, const char* w, qsizetype m)
{
    const auto first = static_cast<unsigned char>(w[0]);
    const auto final = static_cast<unsigned char>(w[m - 1]);
    qsizetype h = from;
#if defined(__GNUC__)
    using Bytes = unsigned char __attribute__((vector_size(32)));
    const Bytes firsts = Bytes{} + first;
    const Bytes finals = Bytes{} + final;
    // CR (13) and LF (10) are the bytes b from 8 to 15, b | 7 == 15, that are line ends.
    const Bytes sevens = Bytes{} + static_cast<unsigned char>(7);
    const Bytes fifteens = Bytes{} + static_cast<unsigned char>(15);
    for (; h + 128 <= last; h += 128) {
        Bytes quarters[4];
        for (int k = 0; k < 4; ++k) {
            Bytes a, z, b;
            std::memcpy(&a, p + h + 32 * k, sizeof a);
            std::memcpy(&z, p + h + 32 * k + m - 1, sizeof z);
            std::memcpy(&b, p + h + 32 * k + m, sizeof b);
            quarters[k] = Bytes((a == firsts) & (z == finals) & ((b | sevens) == fifteens));
        }
        const Bytes any = (quarters[0] | quarters[1]) | (quarters[2] | quarters[3]);
        std::uint64_t anyWords[4];
        std::memcpy(anyWords, &any, sizeof anyWords);
        if ((anyWords[0] | anyWords[1] | anyWords[2] | anyWords[3]) == 0)
            continue;
        std::uint64_t words[16];
        std::memcpy(words, quarters, sizeof words);
        for (int j = 0; j < 16; ++j) {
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
    for (; h + 128 <= last; ++h) {
        if (p[h] == char(first) && p[h + m - 1] == char(final) && endsLine(p[h + m])) {
            from = h + 1;
            return h;
        }
    }
#endif
    from = h;
    return -1;
}

// The number of line ends in p[from, to): every CR, and every LF that does not follow a
// CR. A keyword found far down the file needs the line ends before it counted, so this
// runs at the same speed as the search.
#if defined(__GNUC__) && defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
qsizetype
countLineEnds(const char* p, qsizetype from, qsizetype to)
{
    qsizetype total = 0;
    qsizetype i = from;
    if (i == 0 && i < to) {
        // Nothing before the first byte: a LF there is a lone one.
        total += p[0] == '\r' || p[0] == '\n';
        i = 1;
    }
#if defined(__GNUC__)
    using Bytes = unsigned char __attribute__((vector_size(32)));
    const Bytes crs = Bytes{} + static_cast<unsigned char>('\r');
    const Bytes lfs = Bytes{} + static_cast<unsigned char>('\n');
    while (i + 32 <= to) {
        // Per-byte tallies, added up before any can pass 255.
        Bytes tally{};
        for (int round = 0; round < 255 && i + 32 <= to; ++round, i += 32) {
            Bytes here, before;
            std::memcpy(&here, p + i, sizeof here);
            std::memcpy(&before, p + i - 1, sizeof before);
            // A match compares as all ones, that is -1.
            tally -= Bytes((here == crs) | ((here == lfs) & ~(before == crs)));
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
        total += p[i] == '\r' || (p[i] == '\n' && p[i - 1] != '\r');
    return total;
}

// Is there a LF that does not follow a CR? Looks at 32 bytes at a time.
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

// Scans data for whole lines equal to a text (one without CR or LF), telling keyword
// lines (the 1st, 3rd, ...) from link lines by counting the line ends before a hit.
// Only the places that nextCandidate finds are compared in full. Lone LFs end lines
// here as they do for the pair reader, without a copy of the data made for it.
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
        const qsizetype last = n_ - m_; // a hit there ends the file: its line has no line end
        qsizetype h = 0;
        for (qsizetype i; (i = nextCandidate(p_, h, last, w_, m_)) >= 0;)
            if (isKeyword(i))
                return true;
        for (; h < last; ++h)
            if (endsLine(p_[h + m_]) && isKeyword(h))
                return true;
        return isKeyword(last);
    }

private:
    // Is the text a whole line at pos, and a keyword line?
    bool isKeyword(qsizetype pos)
    {
        if ((pos + m_ < n_ && !endsLine(p_[pos + m_])) || p_[pos] != w_[0]
            || std::memcmp(p_ + pos, w_, size_t(m_)) != 0 || !isLineStart(p_, pos))
            return false;
        lineEnds_ += countLineEnds(p_, counted_, pos);
        counted_ = pos;
        return lineEnds_ % 2 == 0;
    }

    const char* p_;
    qsizetype n_;
    const char* w_;
    qsizetype m_;
    qsizetype counted_ = 0; // line ends are counted up to here
    qsizetype lineEnds_ = 0;
};

} // namespace

bool superlinkMatches(QByteArrayView fileData, const QString& typed)
{
    QByteArray wanted;
    if (!keywordBytes(typed, wanted))
        return false;
    return KeywordScan(fileData, wanted).found();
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

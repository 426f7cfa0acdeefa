#pragma once
#include <QByteArrayView>
#include <QStringView>

#include <cstring>
#include <type_traits>

// Reads lines the way every text file of the program is read: a line ends at CR, and
// one LF right after that CR is skipped; a lone LF is an ordinary character of the
// line; a last line without CR is read to the end of the data.
template <typename View> class BasicLineReader {
public:
    explicit BasicLineReader(View data) : data_(data) { }

    bool atEnd() const { return pos_ >= data_.size(); }
    qsizetype position() const { return pos_; }

    // The next line; an empty view at the end (check atEnd() first).
    View next()
    {
        const qsizetype start = pos_;
        const qsizetype n = data_.size();
        qsizetype i = start;
        if constexpr (std::is_same_v<View, QByteArrayView>) {
            const void* cr = start < n ? std::memchr(data_.data() + start, '\r', size_t(n - start)) : nullptr;
            i = cr ? static_cast<const char*>(cr) - data_.data() : n;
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
    View data_;
    qsizetype pos_ = 0;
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
        qsizetype i = start;
        while (i < n && data_[i] != '\r' && data_[i] != '\n')
            ++i;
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

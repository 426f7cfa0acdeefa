#pragma once
#include "text/linereader.h"

// Reads a file of line pairs — a list file (description, link) or the superlink file
// (keyword, link) — the way every routine of the program reads them: line by line with
// LineReader's rules, two lines to a pair. A first line that ends the file comes as a
// pair without its second line (complete is false): most readers call that an error,
// the entry list still shows it.
class PairReader {
public:
    struct Pair {
        QByteArrayView first;
        QByteArrayView second;
        qsizetype firstPos = 0; // where the lines start in the data
        qsizetype secondPos = 0;
        bool complete = false;
    };

    explicit PairReader(QByteArrayView data) : lines_(data) { }

    bool atEnd() const { return lines_.atEnd(); }

    // The next pair; check atEnd() first. Inlined, as LineReader::next() is.
    Q_ALWAYS_INLINE Pair next()
    {
        Pair p;
        p.firstPos = lines_.position();
        p.first = lines_.next();
        if (lines_.atEnd())
            return p;
        p.secondPos = lines_.position();
        p.second = lines_.next();
        p.complete = true;
        return p;
    }

private:
    LineReader lines_;
};

// Whether data, read as pairs, ends in a first line without its second (an odd count of
// lines): what is added after it must give that pair its second line first, or every
// pair after it comes out of step.
inline bool endsInHalfPair(QByteArrayView data)
{
    LineReader lines(data);
    bool odd = false;
    while (!lines.atEnd()) {
        lines.next();
        odd = !odd;
    }
    return odd;
}

// The superlink file's two readers, on any bytes: the keyword check of typing and the
// keyword lookup of Enter.
//
// Input: a mode byte; a counted run of bytes (mode bit 0 clear: the typed text, as
// Windows-1252, or as UTF-8 with bit 1 set, which may hold characters the code page
// lacks; bit 0 set: its first byte picks one of the file's own lines); the rest is the
// superlink file.
//
// Properties, against a plain pair-by-pair read of the file's lines (CR LF, a lone CR
// and a lone LF each end a line):
//  - the typed text matches exactly when a keyword line (the 1st, 3rd, ...) equals it,
//    a last keyword without its link line included; an empty text never matches;
//  - the lookup gives the line after the first equal keyword, reports "not found" when
//    the file ends in whole pairs without one, and fails for reading past the end when
//    it reaches a keyword without its link line first.
#include "fuzzsupport.h"

#include "text/cp1252.h"
#include "store/superlinks.h"

#include <cerrno>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    fuzz::Input in(bytes, size);
    const uint8_t mode = in.byte();
    const QByteArrayView wanted = in.counted();
    const QByteArrayView data = in.rest();

    QStringList lines;
    QByteArray crData = data.toByteArray();
    for (qsizetype i = 0; i < data.size(); ++i)
        if (data[i] == '\n' && (i == 0 || data[i - 1] != '\r'))
            crData[i] = '\r';
    for (const QByteArray& line : fuzz::referenceLines(crData))
        lines.append(cp1252::decode(line));

    QString typed;
    if (mode & 1) {
        if (lines.isEmpty())
            return 0;
        const int pick = wanted.isEmpty() ? 0 : uint8_t(wanted[0]);
        typed = lines[pick % lines.size()];
        // Now and then a neighbour of a line: one character more or less.
        if (mode & 4)
            typed += QLatin1Char(mode & 8 ? 'x' : '\n');
        else if ((mode & 8) && !typed.isEmpty())
            typed.chop(1);
    } else if (mode & 2) {
        typed = QString::fromUtf8(wanted);
    } else {
        typed = cp1252::decode(wanted);
    }

    // Reference: read pairs from the top, compare each keyword as it is read.
    bool expectedMatch = false;
    qsizetype firstPair = -1;
    bool pastEnd = false;
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        const bool equal = !typed.isEmpty() && lines[i] == typed;
        if (equal)
            expectedMatch = true;
        if (i + 1 == lines.size()) {
            if (firstPair < 0)
                pastEnd = true;
            break;
        }
        if (equal && firstPair < 0)
            firstPair = i;
    }

    FUZZ_CHECK(store::superlinkMatches(data, typed) == expectedMatch);

    QString link = QStringLiteral("stale");
    bool found = true;
    const store::Error err = store::findSuperlink(data, typed, link, found);
    if (firstPair >= 0) {
        FUZZ_CHECK(!err.failed());
        FUZZ_CHECK(found);
        FUZZ_CHECK(link == lines[firstPair + 1]);
    } else if (pastEnd) {
        FUZZ_CHECK(err.code == store::Error::pastEndOfFile().code);
        FUZZ_CHECK(!found);
        FUZZ_CHECK(link.isEmpty());
    } else {
        FUZZ_CHECK(!err.failed());
        FUZZ_CHECK(!found);
        FUZZ_CHECK(link.isEmpty());
    }
    return 0;
}

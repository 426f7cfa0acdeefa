// Link recognition over any text: the line recogniser, the whole-file span scan with its
// check step, and the splitting of a text at a delimiter.
//
// Properties:
//  - a link found in a line starts with one of the three protocols (in any case) and
//    stands in the line at the place where that protocol is found first;
//  - the spans found in the bytes are those a plain substring search finds in the
//    decoded text;
//  - every span starts with "http://" and stands in the text; after the check step each
//    candidate is the start of its span and holds no space, double quote or ">";
//  - splitting a text and joining the parts with the delimiter gives the text back, less
//    one delimiter at its very end.
#include "fuzzsupport.h"

#include "text/cp1252.h"
#include "text/linkscan.h"

namespace {

// The span scan as the plain substring search of the decoded text gives it.
QStringList spansOfText(const QString& text)
{
    QStringList spans;
    qsizetype nextHtml = -2;
    for (qsizetype p = 0; p < text.size() - 1;) {
        const qsizetype s = text.indexOf(QLatin1String("http://"), p);
        if (s < 0)
            break;
        if (nextHtml != -1 && nextHtml < s)
            nextHtml = text.indexOf(QLatin1String(".html"), s);
        const qsizetype htm = nextHtml >= 0 ? -1 : text.indexOf(QLatin1String(".htm"), s);
        if (nextHtml < 0 && htm < 0)
            break;
        p = nextHtml >= 0 ? nextHtml + 5 : htm + 4;
        spans.append(text.mid(s, p - s));
    }
    return spans;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char*>(bytes), qsizetype(size));
    const QString text = cp1252::decode(file);

    const QString link = hitta_länk(text, 1);
    if (!link.isEmpty()) {
        const bool known = link.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
            || link.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
            || link.startsWith(QLatin1String("ftp://"), Qt::CaseInsensitive);
        FUZZ_CHECK(known);
        FUZZ_CHECK(text.contains(link));
    }

    QList<QByteArrayView> views = scanSpans(file);
    const QStringList spans = decodeSpans(views);
    FUZZ_CHECK(spans == spansOfText(text));
    länkimport_kontroll(views);
    const QStringList candidates = decodeSpans(views);
    FUZZ_CHECK(candidates.size() == spans.size());
    for (qsizetype i = 0; i < spans.size(); ++i) {
        FUZZ_CHECK(spans[i].startsWith(QLatin1String("http://")));
        FUZZ_CHECK(text.contains(spans[i]));
        FUZZ_CHECK(spans[i].startsWith(candidates[i]));
        FUZZ_CHECK(candidates[i].startsWith(QLatin1String("http://")));
        FUZZ_CHECK(!candidates[i].contains(QLatin1Char(' ')) && !candidates[i].contains(QLatin1Char('"'))
                   && !candidates[i].contains(QLatin1Char('>')));
    }

    const QString delimiter = size > 0 && bytes[0] % 2 ? QStringLiteral("|") : QStringLiteral(" ");
    const QStringList parts = dela_text(text, delimiter);
    FUZZ_CHECK(!parts.isEmpty());
    QString expected = text;
    if (expected.endsWith(delimiter))
        expected.chop(delimiter.size());
    FUZZ_CHECK(parts.join(delimiter) == expected);
    return 0;
}

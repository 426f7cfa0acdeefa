// The list-file reader, the show routine's lookup and the removal's rewrite, on any bytes.
//
// Input: a mode byte; a counted run of bytes (mode bit 0 clear: the description to look
// up, as Windows-1252, or as UTF-8 with bit 1 set, which may hold characters the code
// page lacks; bit 0 set: its first byte picks one of the file's own descriptions); the
// rest is the list file.
//
// Properties:
//  - the reader gives the file's lines, paired in order, with a last description
//    without its link reported as unpaired;
//  - the lookup finds the first pair whose description equals the text, and fails when
//    it reaches the unpaired description first;
//  - the rewrite keeps every pair whose description differs, in order, byte for byte,
//    each line ended by CR LF, and refuses a file with an unpaired description;
//  - the kept bytes read back as exactly those pairs.
#include "fuzzsupport.h"

#include "text/cp1252.h"
#include "store/listfile.h"

#include <cerrno>

namespace {

using store::Entry;

QList<Entry> pairsOf(const QList<QByteArray>& lines)
{
    QList<Entry> out;
    for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
        out.append(Entry{cp1252::decode(lines[i]), cp1252::decode(lines[i + 1])});
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    fuzz::Input in(bytes, size);
    const uint8_t mode = in.byte();
    const QByteArrayView wanted = in.counted();
    const QByteArrayView data = in.rest();

    const QList<QByteArray> lines = fuzz::referenceLines(data);
    const QList<Entry> pairs = pairsOf(lines);
    const bool odd = lines.size() % 2 == 1;

    // Reading.
    const store::ListContent content = store::parseEntries(data);
    FUZZ_CHECK(content.entries == pairs);
    FUZZ_CHECK(content.hasUnpaired == odd);
    if (odd)
        FUZZ_CHECK(content.unpairedDescription == cp1252::decode(lines.back()));
    const QStringList descriptions = store::parseDescriptions(data);
    FUZZ_CHECK(descriptions.size() == lines.size() / 2 + (odd ? 1 : 0));
    for (qsizetype i = 0; i < descriptions.size(); ++i)
        FUZZ_CHECK(descriptions[i] == cp1252::decode(lines[2 * i]));

    // The description to look up.
    QString description;
    if (mode & 1) {
        if (descriptions.isEmpty())
            return 0;
        const int pick = wanted.isEmpty() ? 0 : uint8_t(wanted[0]);
        description = descriptions[pick % descriptions.size()];
    } else if (mode & 2) {
        description = QString::fromUtf8(wanted);
    } else {
        description = cp1252::decode(wanted);
    }

    qsizetype first = -1;
    for (qsizetype i = 0; i < pairs.size() && first < 0; ++i)
        if (pairs[i].description == description)
            first = i;

    // The show routine's lookup.
    Entry shown;
    bool found = false;
    const store::Error lookup = store::findEntryIn(data, description, shown, found);
    if (first >= 0) {
        FUZZ_CHECK(!lookup.failed());
        FUZZ_CHECK(found);
        FUZZ_CHECK(shown == pairs[first]);
    } else if (odd) {
        FUZZ_CHECK(lookup.code == ENODATA);
        FUZZ_CHECK(!found);
    } else {
        FUZZ_CHECK(!lookup.failed());
        FUZZ_CHECK(!found);
    }

    // The removal's rewrite.
    QByteArray kept;
    int removed = -1;
    const store::Error rewrite = store::removeEntriesFrom(data, description, kept, &removed);
    if (odd) {
        FUZZ_CHECK(rewrite.code == ENODATA);
        FUZZ_CHECK(kept.isEmpty());
        FUZZ_CHECK(removed == 0);
        return 0;
    }
    FUZZ_CHECK(!rewrite.failed());
    QByteArray expected;
    int expectedRemoved = 0;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (pairs[i].description == description) {
            ++expectedRemoved;
            continue;
        }
        expected += lines[2 * i] + "\r\n" + lines[2 * i + 1] + "\r\n";
    }
    FUZZ_CHECK(kept == expected);
    FUZZ_CHECK(removed == expectedRemoved);
    const store::ListContent after = store::parseEntries(kept);
    FUZZ_CHECK(!after.hasUnpaired);
    FUZZ_CHECK(after.entries.size() == pairs.size() - expectedRemoved);
    for (const Entry& e : after.entries)
        FUZZ_CHECK(e.description != description);
    return 0;
}

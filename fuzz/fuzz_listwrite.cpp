// Writing a list file on disk: the add routine's append and the removal's rewrite, on a
// file that holds any bytes before.
//
// Input: a counted description, a counted link (both Windows-1252; a line break cuts
// them, as the add routine does), then the file's old bytes.
//
// Properties:
//  - an append leaves every old line as it was and adds exactly the two new lines, even
//    when the old last line has no line end; after a description without its link it
//    first adds an empty link line, so that the new pair is a pair;
//  - removing the new description then gives the pairs less those of that description,
//    and reads back as them;
//  - a file written by the program is stable: rewriting it without removing anything
//    leaves its bytes unchanged.
#include "fuzzsupport.h"

#include "text/cp1252.h"
#include "store/listfile.h"

namespace {

using store::Entry;

QString field(QByteArrayView bytes)
{
    qsizetype end = 0;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    return cp1252::decode(bytes.first(end));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    fuzz::Input in(bytes, size);
    const QString description = field(in.counted());
    const QString link = field(in.counted());
    const QByteArrayView old = in.rest();
    const QString path = fuzz::scratchFile(QStringLiteral("lista.ini"));
    fuzz::writeBytes(path, old);

    const QList<QByteArray> oldLines = fuzz::referenceLines(old);
    FUZZ_CHECK(!store::appendEntry(path, description, link).failed());
    const QByteArray appended = fuzz::readBytes(path);
    const QList<QByteArray> lines = fuzz::referenceLines(appended);
    const bool halfPair = oldLines.size() % 2 == 1;
    const qsizetype at = oldLines.size() + (halfPair ? 1 : 0);
    FUZZ_CHECK(lines.size() == at + 2);
    FUZZ_CHECK(lines.mid(0, oldLines.size()) == oldLines);
    FUZZ_CHECK(!halfPair || lines[oldLines.size()].isEmpty());
    FUZZ_CHECK(lines[at] == cp1252::encode(description));
    FUZZ_CHECK(lines[at + 1] == cp1252::encode(link));

    int removed = 0;
    FUZZ_CHECK(!store::removeEntries(path, description, &removed).failed());
    QList<Entry> expected;
    for (qsizetype i = 0; i + 1 < at; i += 2) {
        const Entry e{cp1252::decode(lines[i]), cp1252::decode(lines[i + 1])};
        if (e.description != description)
            expected.append(e);
    }
    store::ListContent content;
    FUZZ_CHECK(!store::readEntries(path, content).failed());
    FUZZ_CHECK(!content.hasUnpaired);
    FUZZ_CHECK(content.entries == expected);
    FUZZ_CHECK(removed == (at / 2 - expected.size()) + 1);

    // A description outside the code page matches nothing: the rewrite is a fixed point.
    const QByteArray written = fuzz::readBytes(path);
    FUZZ_CHECK(!store::removeEntries(path, QStringLiteral("\u4e00"), &removed).failed());
    FUZZ_CHECK(removed == 0);
    FUZZ_CHECK(fuzz::readBytes(path) == written);
    return 0;
}

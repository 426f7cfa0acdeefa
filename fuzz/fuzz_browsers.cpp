// A browser profile's own files, any bytes: the first byte chooses whether they are
// Firefox's places.sqlite (the rest of the input over the bytes of a real database,
// so that SQLite gets past its header), Chromium's Bookmarks JSON, or Chromium's
// Web Data beside a good Bookmarks file.
//
// Properties:
//  - the read ends with a status, never a crash, whatever SQLite or the JSON parser
//    make of the bytes; a damaged file says why;
//  - no copy of the database is left beside the profile's files;
//  - the bookmarks planned from what was read obey the import's rules, and the keywords
//    taken are lines the superlink file can hold.
#include "fuzzsupport.h"

#include "model/browserimport.h"
#include "store/browserread.h"
#include "text/cp1252.h"

#include <QDir>

namespace {

// The bytes of a small database made by Firefox, from the seed corpus.
const QByteArray& realPlaces()
{
    static const QByteArray bytes = [] {
        QFile f(QStringLiteral(TESTDATA_DIR "/browsers/firefox/places.sqlite"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return bytes;
}

void put(const QString& path, QByteArrayView bytes)
{
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes.data(), bytes.size()) == bytes.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    fuzz::Input in(bytes, size);
    const uint8_t kind = in.byte() % 3;
    const QString dir = fuzz::scratchFile(QStringLiteral("profile"));
    QDir(dir).removeRecursively();
    FUZZ_CHECK(QDir().mkpath(dir));
    browsers::ReadResult r;
    if (kind == 0) {
        // The input overwrites the real database from an offset it gives.
        QByteArray db = realPlaces();
        const qsizetype at = db.isEmpty() ? 0 : (qsizetype(in.byte()) << 8 | in.byte()) * 4 % db.size();
        const QByteArrayView rest = in.rest();
        db = db.left(at) + QByteArray(rest.data(), rest.size()) + db.mid(at + rest.size());
        put(dir + QStringLiteral("/places.sqlite"), db);
        r = browsers::readFirefoxProfile(dir);
    } else {
        put(dir + QStringLiteral("/Bookmarks"),
            kind == 1 ? in.rest() : QByteArrayView("{\"roots\":{\"other\":{\"children\":[]}}}"));
        if (kind == 2)
            put(dir + QStringLiteral("/Web Data"), in.rest());
        r = browsers::readChromiumProfile(dir);
    }
    FUZZ_CHECK(r.status != browsers::ReadStatus::Damaged || !r.detail.isEmpty());
    const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    FUZZ_CHECK(left.size() == (kind == 2 ? 2 : 1));

    const bookmarks::ImportPlan plan = bookmarks::plan(r.bookmarks, {QStringLiteral("Standard-lista")}, {});
    for (const bookmarks::ImportedList& list : plan.newLists)
        for (const store::Entry& e : list.entries)
            FUZZ_CHECK(!e.link.isEmpty() && cp1252::canEncode(e.description) && cp1252::canEncode(e.link));
    const bookmarks::KeywordPlan keywords = bookmarks::planKeywords(r.bookmarks.keywords, {});
    for (const store::Entry& k : keywords.taken) {
        FUZZ_CHECK(!k.description.isEmpty() && cp1252::canEncode(k.description) && cp1252::canEncode(k.link));
        FUZZ_CHECK(!k.description.contains(QLatin1Char('\n')) && !k.description.contains(QLatin1Char('\r')));
    }
    return 0;
}

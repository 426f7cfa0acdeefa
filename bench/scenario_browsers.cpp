// Importing a Firefox profile: the whole import (the database copied and read, the
// bookmarks planned, every list made and written through the model, the keywords added
// to the superlink file) against the sqlite3 program reading the same rows, and the
// import of 100,000 bookmarks against ten times the import of 10,000.
#include "bench.h"

#include "model/browserimport.h"
#include "model/linkmodel.h"
#include "store/fileops.h"
#include "store/names.h"

#include <QEventLoop>
#include <QFile>
#include <QHash>

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

// The tables the import reads, as Firefox makes them, with its indexes.
const char kSchema[] =
    "CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, rev_host LONGVARCHAR,"
    " visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL, typed INTEGER DEFAULT 0 NOT NULL,"
    " frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date INTEGER, guid TEXT,"
    " foreign_count INTEGER DEFAULT 0 NOT NULL, url_hash INTEGER DEFAULT 0 NOT NULL);"
    "CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER,"
    " position INTEGER, title LONGVARCHAR, keyword_id INTEGER, folder_type TEXT, dateAdded INTEGER,"
    " lastModified INTEGER, guid TEXT, syncStatus INTEGER NOT NULL DEFAULT 0,"
    " syncChangeCounter INTEGER NOT NULL DEFAULT 1);"
    "CREATE TABLE moz_keywords (id INTEGER PRIMARY KEY AUTOINCREMENT, keyword TEXT UNIQUE, place_id INTEGER,"
    " post_data TEXT);"
    "CREATE INDEX moz_places_url_hashindex ON moz_places (url_hash);"
    "CREATE UNIQUE INDEX moz_places_guid_uniqueindex ON moz_places (guid);"
    "CREATE INDEX moz_bookmarks_itemindex ON moz_bookmarks (fk, type);"
    "CREATE INDEX moz_bookmarks_parentindex ON moz_bookmarks (parent, position);"
    "CREATE UNIQUE INDEX moz_bookmarks_guid_uniqueindex ON moz_bookmarks (guid);"
    "CREATE UNIQUE INDEX moz_keywords_placepostdata_uniqueindex ON moz_keywords (place_id, post_data);";

// Runs SQL of one or several statements and ignores any rows. A failure ends the program through
// qFatal, so callers need no check of their own.
void exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK)
        qFatal("sqlite: %s", err);
}

// A profile of count bookmarks: the four top folders, ten folders of ten sub-folders
// each in the menu, bookmarks in all of them, a tag on every tenth, a keyword on every
// hundredth, a separator now and then.
QString makeProfile(int count)
{
    // The count is part of the name, so the small and the large profile get a directory each and
    // can exist side by side.
    const QString dir = bench::scratchDir(QStringLiteral("firefox-%1").arg(count));
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(dir + QStringLiteral("/places.sqlite")).constData(), &db) != SQLITE_OK)
        qFatal("cannot make places.sqlite");
    exec(db, kSchema);
    // One transaction holds every insert up to the COMMIT at the end. Without it SQLite would
    // commit each row on its own, with a journal write for each. Rows 1 to 6 are the root and the
    // folders below it; row 7 is a tag, a folder inside the tags folder 4.
    exec(db, "BEGIN;"
             "INSERT INTO moz_bookmarks (id, type, parent, position, title, guid) VALUES"
             " (1, 2, 0, 0, '', 'root________'), (2, 2, 1, 0, 'menu', 'menu________'),"
             " (3, 2, 1, 1, 'toolbar', 'toolbar_____'), (4, 2, 1, 2, 'tags', 'tags________'),"
             " (5, 2, 1, 3, 'unfiled', 'unfiled_____'), (6, 2, 1, 4, 'mobile', 'mobile______'),"
             " (7, 2, 4, 0, 'läsa', 'tagtagtagtag');");
    sqlite3_stmt* place = nullptr;
    sqlite3_stmt* mark = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO moz_places (id, url, title, guid) VALUES (?, ?, ?, ?)", -1, &place, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, guid)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &mark, nullptr);
    // Generated ids start well above the fixed rows 1 to 7, so they cannot collide with them.
    qint64 nextId = 100;
    // Next free position per parent. A parent not seen before starts at 0, which operator[]
    // inserts.
    QHash<qint64, int> positions;
    // Adds one row of any type at the end of its parent and returns the new id, which the folder
    // loop uses as parent for the next level.
    auto add = [&](int type, qint64 fk, qint64 parent, const QByteArray& title) {
        const qint64 id = nextId++;
        // The guid column has a unique index, so the guid is made from the id, padded to 12
        // characters: id 100 gives ggggggggg100.
        const QByteArray guid = QByteArray::number(id).rightJustified(12, 'g');
        sqlite3_bind_int64(mark, 1, id);
        sqlite3_bind_int(mark, 2, type);
        // Folders and separators pass 0 and get NULL. Place ids start at 1, so 0 never means a
        // real place.
        fk ? sqlite3_bind_int64(mark, 3, fk) : sqlite3_bind_null(mark, 3);
        sqlite3_bind_int64(mark, 4, parent);
        sqlite3_bind_int(mark, 5, positions[parent]++);
        sqlite3_bind_text(mark, 6, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(mark, 7, guid.constData(), int(guid.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(mark) != SQLITE_DONE)
            qFatal("cannot add a bookmark");
        // A stepped statement must be reset before it can be bound again. The old bindings stay,
        // but each call sets all seven anew.
        sqlite3_reset(mark);
        return id;
    };
    // Toolbar and unfiled, then ten folders with ten sub-folders each: 2 + 10 + 100 = 112 parents,
    // whatever the count.
    std::vector<qint64> folders{3, 5};
    for (int f = 0; f < 10; ++f) {
        const qint64 top = add(2, 0, 2, "Mapp " + QByteArray::number(f));
        folders.push_back(top);
        for (int s = 0; s < 10; ++s)
            folders.push_back(add(2, 0, top, "Undermapp " + QByteArray::number(s)));
    }
    for (int i = 0; i < count; ++i) {
        const QByteArray url = "https://www.example" + QByteArray::number(i % 997) + ".se/sida/" + QByteArray::number(i);
        // The repeated title also gives duplicates within one folder: bookmarks 0 and 2800 are
        // both "Startsida", and both numbers are multiples of 112, so both land in the toolbar.
        const QByteArray title = i % 50 == 0 ? QByteArray("Startsida")
                                             : "Sida " + QByteArray::number(i) + " – räkor & bröd";
        sqlite3_bind_int64(place, 1, i + 1);
        sqlite3_bind_text(place, 2, url.constData(), int(url.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(place, 3, title.constData(), int(title.size()), SQLITE_TRANSIENT);
        // Twelve characters as well, and unique through the number: bookmark 42 gives
        // p00000000042.
        const QByteArray guid = "p" + QByteArray::number(i).rightJustified(11, '0');
        sqlite3_bind_text(place, 4, guid.constData(), int(guid.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(place) != SQLITE_DONE)
            qFatal("cannot add a place");
        sqlite3_reset(place);
        // Bookmarks are dealt out to the folders in turn, so folder sizes differ by at most one
        // bookmark, not counting separators.
        const qint64 parent = folders[size_t(i) % folders.size()];
        add(1, i + 1, parent, title);
        // A tag is a second bookmark row for the same place, with no title, under the tag folder
        // 7.
        if (i % 10 == 0)
            add(1, i + 1, 7, QByteArray());
        if (i % 500 == 0)
            add(3, 0, parent, QByteArray());
        // Bookmark 100 gets the keyword k100 on place 101. The text is built from numbers alone,
        // so it needs no quoting.
        if (i % 100 == 0)
            exec(db, ("INSERT INTO moz_keywords (keyword, place_id) VALUES ('k" + QByteArray::number(i) + "', "
                      + QByteArray::number(i + 1) + ")").constData());
    }
    // Both statements go before the close: sqlite3_close refuses a connection that still has
    // unfinalized statements.
    sqlite3_finalize(place);
    sqlite3_finalize(mark);
    exec(db, "COMMIT;");
    sqlite3_close(db);
    return dir;
}

// The first call makes both profiles, whichever count is asked for, and later calls reuse them.
// Callers pass the result as an argument, so the making is over before importMs starts its clock.
// A count other than 10000 gives the large one.
const QString& profile(int count)
{
    static const QString small = makeProfile(10000);
    static const QString large = makeProfile(100000);
    return count == 10000 ? small : large;
}

// One import of the profile, as the window runs it, into a folder holding one empty list.
double importMs(const QString& dir, int* entries = nullptr)
{
    // Shared by the two callbacks: the second makes a new model, the first dereferences it, so the
    // second has to run first.
    std::unique_ptr<LinkModel> model;
    return bench::medianMs(
        1,
        [&] {
            bookmarks::BrowserImport job(*model);
            QEventLoop loop;
            // Connected before the import starts, because this signal is what ends the loop. With
            // the loop as context object the handler runs in the loop's thread, and entries is set
            // before exec returns.
            QObject::connect(&job, &bookmarks::BrowserImport::finished, &loop,
                             [&](const bookmarks::BrowserImportOutcome& o) {
                                 if (o.status != bookmarks::BrowserImportOutcome::Status::Done)
                                     qFatal("import failed");
                                 if (entries)
                                     *entries = o.import.entriesAdded;
                                 loop.quit();
                             });
            job.importProfile(browsers::Profile{browsers::Family::Firefox, "Firefox", "bench", dir, {}}, true);
            loop.exec();
        },
        [&] {
            const QString program = bench::scratchDir(QStringLiteral("browser-lists"));
            const QString folder = store::joinPath(program, QStringLiteral("Länkar/Standard"));
            // Parent before child; the chain stops at the first failure. The tree must be on disk
            // before the model loads it.
            if (store::makeDir(store::joinPath(program, QStringLiteral("Länkar"))).failed()
                || store::makeDir(folder).failed()
                || store::createEmptyFile(store::joinPath(folder, QStringLiteral("Standard-lista.ini"))).failed())
                qFatal("cannot make a folder");
            model = std::make_unique<LinkModel>(program);
            model->loadFolders();
            model->selectFolder(0);
            model->selectList(0);
        });
}

// The join leaves out rows without a place, that is folders and separators, but keeps the tag
// rows: 110,000 rows for the large profile.
double sqlite3Ms(const QString& dir)
{
    return bench::commandMs(QStringLiteral("sqlite3"),
                            {dir + QStringLiteral("/places.sqlite"),
                             QStringLiteral("SELECT b.id, b.type, b.parent, b.title, p.url FROM moz_bookmarks b"
                                            " JOIN moz_places p ON p.id = b.fk ORDER BY b.parent, b.position")});
}

// Both sides take turns run by run, so that a change in the machine's speed falls on both.
static BenchRegistration importReg{
    {QStringLiteral("browsers: Firefox profile 100000 vs sqlite3"), 2.0, [] {
         const QString& dir = profile(100000);
         // Overwritten by each run, so the note shows the count of the last one.
         int entries = 0;
         std::vector<double> ours, reading;
         for (int run = 0; run < 5; ++run) {
             ours.push_back(importMs(dir, &entries));
             reading.push_back(sqlite3Ms(dir));
         }
         BenchResult r;
         r.ours = bench::median(ours);
         r.baseline = bench::median(reading);
         r.note = QStringLiteral("%1 entries").arg(entries);
         return r;
     }}};

// Both profiles fill the same 112 folders, so costs per folder hardly grow with the bookmarks, yet
// the baseline counts them ten times. With medians of 900 ms and 100 ms the baseline is 1000 ms,
// and the note shows 100.0 ms.
static BenchRegistration linearReg{
    {QStringLiteral("browsers: Firefox profile 100000 vs 10 x 10000"), 1.5, [] {
         std::vector<double> large, small;
         for (int run = 0; run < 5; ++run) {
             large.push_back(importMs(profile(100000)));
             // Two small runs for each large one give ten samples: this median is multiplied by
             // ten, and any error in it too.
             small.push_back(importMs(profile(10000)));
             small.push_back(importMs(profile(10000)));
         }
         BenchResult r;
         r.ours = bench::median(large);
         r.baseline = 10 * bench::median(small);
         r.note = QStringLiteral("10000 bookmarks: %1 ms").arg(r.baseline / 10, 0, 'f', 1);
         return r;
     }}};

} // namespace

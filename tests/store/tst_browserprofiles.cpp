// Browser profiles: finding them under a home folder and reading their bookmarks and
// keywords from the files the browsers themselves wrote (tests/data/browsers, made by
// scripts/make-browser-fixtures.sh).
#include "store/browserprofiles.h"
#include "store/browserread.h"
#include "store/sqlitesnapshot.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

using namespace browsers;

// Qt Test runs the private slots in the order declared here. Each test fills a temporary folder of
// its own from the fixtures, so no test depends on what an earlier one wrote, and the fixtures
// themselves are only read.
class BrowserProfilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void findsProfilesInEveryPlace();
    void firefoxProfile();
    void runningFirefoxIsReadWithItsWal();
    void aCheckpointDuringTheCopyIsCopiedAgain();
    // Qt Test pairs this with damagedFiles() by the _data suffix and runs that test once for each
    // row added here. Renaming one without the other breaks the pairing.
    void damagedFiles_data();
    void damagedFiles();
    void chromiumProfile();
    void chromiumChecksumIsNotLookedAt();
};

namespace {

// Ends with a slash, because fixture() appends the relative file name directly.
const QString kData = QStringLiteral(TESTDATA_DIR "/browsers/");

// Creates missing parent folders and replaces a file that is already there; chromiumProfile() uses
// this to swap its Web Data for garbage. A failure ends the whole test program, so no test goes on
// with a half-built profile.
void put(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Stops with qFatal, since QVERIFY returns without a value and so can't be used in a function that
// returns one.
QByteArray fixture(const QString& name)
{
    QFile f(kData + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

void putFirefox(const QString& dir)
{
    put(dir + QStringLiteral("/places.sqlite"), fixture(QStringLiteral("firefox/places.sqlite")));
}

// The default for bookmarks is evaluated at each call that leaves it out, so the fixture is read
// anew then. Web Data is the fixture's in either case.
void putChromium(const QString& dir, const QByteArray& bookmarks = fixture(QStringLiteral("chromium/Bookmarks")))
{
    put(dir + QStringLiteral("/Bookmarks"), bookmarks);
    put(dir + QStringLiteral("/Web Data"), fixture(QStringLiteral("chromium/Web Data")));
}

// "[folder" ... "]" around each folder's content, "title | address" for each bookmark.
void dumpFolder(const bookmarks::Folder& f, QStringList& out, const QString& indent)
{
    for (const bookmarks::Bookmark& b : f.bookmarks)
        out << indent + b.title + QStringLiteral(" | ") + b.href
                + (b.keyword.isEmpty() ? QString() : QStringLiteral(" | ") + b.keyword);
    for (const bookmarks::Folder& sub : f.folders) {
        // The indent alone shows where a folder ends: its content is two spaces deeper, and the
        // next line at the old depth is outside it.
        out << indent + QStringLiteral("[") + sub.title;
        dumpFolder(sub, out, indent + QStringLiteral("  "));
    }
}

// Turns a result into one text, so that a single comparison covers titles, addresses, nesting and
// order. The root's own title is not printed, the status is not part of the text and must be
// checked separately, and there is no newline at the end.
QString dump(const ReadResult& r)
{
    QStringList out;
    dumpFolder(r.bookmarks.root, out, QString());
    for (const bookmarks::Keyword& k : r.bookmarks.keywords)
        out << QStringLiteral("keyword ") + k.keyword + QStringLiteral(" = ") + k.href;
    return out.join(QLatin1Char('\n'));
}

// Hashes names as well as contents, so a file added, removed or renamed directly in dir changes
// the result just as an edit does. Sorting by name keeps the hash independent of the order the
// file system lists them in. Subfolders and hidden files are not covered.
QByteArray digest(const QString& dir)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    for (const QFileInfo& fi : QDir(dir).entryInfoList(QDir::Files, QDir::Name)) {
        QFile f(fi.filePath());
        if (f.open(QIODevice::ReadOnly))
            h.addData(fi.fileName().toUtf8() + f.readAll());
    }
    return h.result().toHex();
}

// Runs several statements separated by semicolons in one call. SQLite stops at the first that
// fails, and the test program then ends with its message.
void exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK)
        qFatal("sqlite: %s", err);
}

} // namespace

void BrowserProfilesTest::findsProfilesInEveryPlace()
{
    QTemporaryDir home;
    const QString h = home.path();
    // The profiles.ini Firefox wrote, with an Install section put before its profile,
    // a default profile, and one whose folder is gone.
    const QString ff = h + QStringLiteral("/.mozilla/firefox");
    const QByteArray ini = fixture(QStringLiteral("firefox/profiles.ini"));
    // The browser chose this folder name, so it is taken from the fixture: the text after the five
    // characters of the first "Path=" up to the end of that line.
    const QByteArray folder = ini.mid(ini.indexOf("Path=") + 5).split('\n').first();
    // The folder gone.borta is never created, so its profile must not be found. The fixture's
    // profile stands last but is named by the Install section, and is expected ahead of
    // "standard", which has Default=1.
    put(ff + QStringLiteral("/profiles.ini"),
        "[Profile2]\nName=borta\nIsRelative=1\nPath=gone.borta\n\n"
        "[Profile1]\nName=standard\nIsRelative=1\nPath=abc.standard\nDefault=1\n\n"
        + ini + "\n[Install4F96D1932A9F858E]\nDefault=" + folder + "\nLocked=1\n");
    putFirefox(ff + QLatin1Char('/') + QString::fromUtf8(folder));
    putFirefox(ff + QStringLiteral("/abc.standard"));
    // The place newer Firefox releases make their profiles in (Debian's firefox-esr does).
    put(h + QStringLiteral("/.config/mozilla/firefox/profiles.ini"),
        "[Profile0]\nName=xdg\nIsRelative=1\nPath=x.xdg\nDefault=1\n");
    putFirefox(h + QStringLiteral("/.config/mozilla/firefox/x.xdg"));
    // The same profile name as a snap and as a flatpak.
    for (const char* place : {"/snap/firefox/common/.mozilla/firefox", "/.var/app/org.mozilla.firefox/.mozilla/firefox"}) {
        // Both places get the same name and the same folder name, so only the added "(snap)" or
        // "(flatpak)" tells the captions apart. The flatpak Chromium further down, whose caption
        // clashes with no other, is expected without such an addition.
        put(h + QLatin1String(place) + QStringLiteral("/profiles.ini"),
            "[Profile0]\nName=default\nIsRelative=1\nPath=x.default\nDefault=1\n");
        putFirefox(h + QLatin1String(place) + QStringLiteral("/x.default"));
    }
    // Chromium with the Local State it wrote, and a second profile it does not name;
    // a flatpak Chromium; a Brave profile never used (no Bookmarks).
    const QString cr = h + QStringLiteral("/.config/chromium");
    put(cr + QStringLiteral("/Local State"), fixture(QStringLiteral("chromium/Local State")));
    putChromium(cr + QStringLiteral("/Default"));
    // This profile has a Bookmarks file and is still absent from the expected list, because the
    // Local State beside it does not name it. The flatpak Chromium below has no Local State and is
    // expected under its folder name, Default.
    putChromium(cr + QStringLiteral("/Profile 3"));
    putChromium(h + QStringLiteral("/.var/app/org.chromium.Chromium/config/chromium/Default"));
    QDir().mkpath(h + QStringLiteral("/.config/BraveSoftware/Brave-Browser/Default"));

    QStringList captions;
    // Paths are made relative to the home folder, whose name differs from run to run.
    for (const Profile& p : findProfiles(h))
        captions << p.caption + QStringLiteral(" @ ") + QDir(h).relativeFilePath(p.dir);
    // Comparing whole lists also checks the order and that nothing else was found, such as the
    // gone Firefox profile or the unused Brave one.
    QCOMPARE(captions,
             QStringList({
                 "Firefox – default-esr @ .mozilla/firefox/" + folder,
                 "Firefox – standard @ .mozilla/firefox/abc.standard",
                 "Firefox – xdg @ .config/mozilla/firefox/x.xdg",
                 "Firefox – default (snap) @ snap/firefox/common/.mozilla/firefox/x.default",
                 "Firefox – default (flatpak) @ .var/app/org.mozilla.firefox/.mozilla/firefox/x.default",
                 "Chromium – Your Chromium @ .config/chromium/Default",
                 "Chromium – Default @ .var/app/org.chromium.Chromium/config/chromium/Default",
             }));
    // A home folder that does not exist gives an empty list.
    QVERIFY(findProfiles(h + QStringLiteral("/nowhere")).isEmpty());
}

void BrowserProfilesTest::firefoxProfile()
{
    QTemporaryDir dir;
    putFirefox(dir.path());
    // Taken before the read, so that the comparison afterwards shows whether reading altered the
    // profile.
    const QByteArray before = digest(dir.path());
    const ReadResult r = readFirefoxProfile(dir.path());
    QCOMPARE(int(r.status), int(ReadStatus::Ok));
    // Toolbar first, then the menu with its nested folders, then the other bookmarks;
    // tags, separators and the empty mobile folder are no entries.
    QCOMPARE(dump(r), QStringLiteral("[Bokmärkesverktygsfältet\n"
                                     "  GitHub | https://github.com/ | gh\n"
                                     "  Dagens Nyheter | https://www.dn.se/\n"
                                     "[Bokmärkesmenyn\n"
                                     "  SVT Nyheter | https://www.svt.se/ | svt\n"
                                     "  Wikipedia-sökning | https://sv.wikipedia.org/w/index.php?search=%s | wp\n"
                                     "  Bokmärkesprogram | javascript:alert(1)\n"
                                     "  [Resor\n"
                                     "    SJ | https://www.sj.se/\n"
                                     "    [Norden\n"
                                     "      Vy | https://www.vy.no/\n"
                                     "      Göteborg | https://www.xn--gteborg-90a.se/\n"
                                     "[Andra bokmärken\n"
                                     "  SMHI | https://www.smhi.se/ | väder\n"
                                     "keyword svt = https://www.svt.se/\n"
                                     "keyword wp = https://sv.wikipedia.org/w/index.php?search=%s\n"
                                     "keyword gh = https://github.com/\n"
                                     "keyword väder = https://www.smhi.se/"));
    // Nothing of the profile changed, and no copy was left beside it.
    QCOMPARE(digest(dir.path()), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"places.sqlite"});

    // The order is the bookmarks' positions, not the order the rows were added in.
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("places.sqlite"))).constData(), &db), SQLITE_OK);
    // Swaps the two toolbar bookmarks: GitHub goes from position 0 to 1 - 0 = 1, Dagens Nyheter
    // from 1 to 1 - 1 = 0. It works only while the folder with id 3 holds just these two. The row
    // ids stay as they were, so a reader sorting by id would fail here.
    exec(db, "UPDATE moz_bookmarks SET position = 1 - position WHERE parent = 3");
    sqlite3_close(db);
    QVERIFY(dump(readFirefoxProfile(dir.path()))
                .startsWith(QStringLiteral("[Bokmärkesverktygsfältet\n"
                                           "  Dagens Nyheter | https://www.dn.se/\n"
                                           "  GitHub | https://github.com/ | gh\n")));
}

void BrowserProfilesTest::runningFirefoxIsReadWithItsWal()
{
    QTemporaryDir dir;
    putFirefox(dir.path());
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("places.sqlite")));
    // As the browser keeps it: in WAL mode, a new bookmark only in the -wal file, and
    // the database locked by a write in progress.
    sqlite3* browser = nullptr;
    QCOMPARE(sqlite3_open(path.constData(), &browser), SQLITE_OK);
    // Turning automatic checkpoints off keeps the committed rows in the -wal file. The bookmark
    // points to its address through fk 9001 and takes position 2, after the toolbar's 0 and 1. The
    // last UPDATE is never committed, so its title must not be seen by a reader.
    exec(browser, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                  "INSERT INTO moz_places (id, url, guid, url_hash) VALUES (9001, 'https://nytt.example.se/', 'nyttnyttnytt', 0);"
                  "INSERT INTO moz_bookmarks (type, fk, parent, position, title, guid)"
                  " VALUES (1, 9001, 3, 2, 'Nytt', 'nyttbokmark1');"
                  "BEGIN EXCLUSIVE; UPDATE moz_bookmarks SET title = 'halvskrivet' WHERE guid = 'nyttbokmark1';");
    // Makes sure the test really has a -wal to read. SQLite removes that file when the last
    // connection closes, so browser has to stay open until the profile has been read.
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("places.sqlite-wal"))));
    // This digest also covers the files SQLite keeps beside the database, so a reader that
    // checkpointed or wrote to the live -wal would be noticed.
    const QByteArray before = digest(dir.path());
    const ReadResult r = readFirefoxProfile(dir.path());
    QCOMPARE(int(r.status), int(ReadStatus::Ok));
    // Finding "Nytt" shows that the -wal was read; finding it under that title, not "halvskrivet",
    // shows that the unfinished write was left out.
    QVERIFY2(dump(r).contains(QStringLiteral("  Dagens Nyheter | https://www.dn.se/\n  Nytt | https://nytt.example.se/\n")),
             qPrintable(dump(r)));
    QCOMPARE(digest(dir.path()), before);
    // Comes after the digest comparison, because closing the last connection moves the -wal into
    // the database and changes the files.
    exec(browser, "ROLLBACK;");
    sqlite3_close(browser);
}

// The browser checkpoints and begins its -wal anew between the copy of the database
// and that of the -wal: that pair would hold neither the rows moved into the database
// nor, for a reader, a database that makes sense. It is copied again.
void BrowserProfilesTest::aCheckpointDuringTheCopyIsCopiedAgain()
{
    QTemporaryDir dir;
    putFirefox(dir.path());
    const QString path = dir.filePath(QStringLiteral("places.sqlite"));
    sqlite3* browser = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &browser), SQLITE_OK);
    // The keyword is committed but stays in the -wal, so a copy of the database file alone lacks
    // it.
    exec(browser, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                  "INSERT INTO moz_keywords (keyword, place_id) VALUES ('nytt', 3);");
    // Counts how often the hook ran, which is once for each attempt at copying the pair.
    int writes = 0;
    SqliteSnapshot db;
    db.setBetweenCopies([&] {
        // Only the first attempt is disturbed. The checkpoint moves the keyword into the database
        // after that was copied and empties the -wal, which then gets just the bookmark. The first
        // pair would thus lack "nytt"; the second has it in the database and "Nytt" in the -wal.
        if (writes++ == 0)
            exec(browser, "PRAGMA wal_checkpoint(TRUNCATE);"
                          "INSERT INTO moz_bookmarks (type, fk, parent, position, title, guid)"
                          " VALUES (1, 3, 3, 2, 'Nytt', 'nyttbokmark1');");
    });
    QCOMPARE(int(db.open(path)), int(SqliteSnapshot::Status::Ok));
    QStringList seen;
    // One query gathers a row from each side. The two differ in case, so seen tells which is
    // which: "nytt" is the keyword, "Nytt" the bookmark's title.
    QCOMPARE(int(db.query("SELECT keyword FROM moz_keywords WHERE keyword = 'nytt'"
                          " UNION ALL SELECT title FROM moz_bookmarks WHERE guid = 'nyttbokmark1'",
                          [&](sqlite3_stmt* row) { seen << SqliteSnapshot::text(row, 0); })),
             int(SqliteSnapshot::Status::Ok));
    QCOMPARE(seen, (QStringList{"nytt", "Nytt"}));
    // One disturbed attempt and one repeat. A count of 1 would mean the change went unnoticed, and
    // 3 that an undisturbed copy was repeated too.
    QCOMPARE(writes, 2);
    sqlite3_close(browser);
}

void BrowserProfilesTest::damagedFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    const QByteArray places = fixture(QStringLiteral("firefox/places.sqlite"));
    const int damaged = int(ReadStatus::Damaged);
    QTest::newRow("places: no database") << "places.sqlite" << QByteArray("<html>not a database</html>") << damaged;
    // The first third still begins with the SQLite header, so this file can't be turned down by
    // its first bytes as the HTML text can.
    QTest::newRow("places: cut off") << "places.sqlite" << places.left(places.size() / 3) << damaged;
    QByteArray scrambled = places;
    // Overwrites every seventh byte and leaves the first 4096, header included, and the file size
    // alone. The values are the same in every run: i = 4096 gives 126976, whose low byte is 0, and
    // i = 4103 gives 127193, low byte 217.
    for (qsizetype i = 4096; i < scrambled.size(); i += 7)
        scrambled[i] = char(i * 31);
    QTest::newRow("places: pages overwritten") << "places.sqlite" << scrambled << damaged;
    // The empty file name tells damagedFiles() to write nothing, so the reader meets an empty
    // folder. That must be reported as Missing, not Damaged.
    QTest::newRow("places: missing") << QString() << QByteArray() << int(ReadStatus::Missing);
    QTest::newRow("Bookmarks: cut off") << "Bookmarks" << fixture(QStringLiteral("chromium/Bookmarks")).left(200) << damaged;
    // This is valid JSON, so parsing succeeds; the absent roots must still count as damage and not
    // as an empty set of bookmarks.
    QTest::newRow("Bookmarks: no roots") << "Bookmarks" << QByteArray("{\"version\": 1}") << damaged;
}

void BrowserProfilesTest::damagedFiles()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QTemporaryDir dir;
    if (!file.isEmpty())
        put(dir.filePath(file), bytes);
    // The file name picks the reader. The row without a name goes to the Firefox one.
    const ReadResult r = file == QLatin1String("Bookmarks") ? readChromiumProfile(dir.path())
                                                            : readFirefoxProfile(dir.path());
    QCOMPARE(int(r.status), status);
    // Damage has to come with an explanation in detail; for Missing none is asked for.
    if (status == int(ReadStatus::Damaged))
        QVERIFY(!r.detail.isEmpty());
}

void BrowserProfilesTest::chromiumProfile()
{
    QTemporaryDir dir;
    putChromium(dir.path());
    const QByteArray before = digest(dir.path());
    const ReadResult r = readChromiumProfile(dir.path());
    QCOMPARE(int(r.status), int(ReadStatus::Ok));
    const QString d = dump(r);
    // dump() ends without a newline, so one is added to let the prefix match even if SMHI is the
    // last line. Only the beginning is compared, so folders after these would not fail the test.
    QVERIFY2((d + QLatin1Char('\n')).startsWith(QStringLiteral("[Bokmärkesfältet\n"
                                         "  GitHub | https://github.com/\n"
                                         "  [Nyheter\n"
                                         "    SVT Nyheter | https://www.svt.se/\n"
                                         "    [Sport\n"
                                         "      Allsvenskan | https://www.allsvenskan.se/\n"
                                         "      [Fotboll – Göteborg\n"
                                         "        IFK Göteborg | https://www.ifkgoteborg.se/\n"
                                         "[Andra bokmärken\n"
                                         "  Chrome-inställningar | chrome://settings/\n"
                                         "  SMHI | https://www.smhi.se/\n")),
             qPrintable(d));
    // The browser's own engines are not the user's keywords.
    QVERIFY2(!d.contains(QStringLiteral("keyword ")), qPrintable(d));
    QCOMPARE(digest(dir.path()), before);

    // An engine the user added in the browser's settings is.
    sqlite3* browser = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(dir.filePath(QStringLiteral("Web Data"))).constData(), &browser), SQLITE_OK);
    // Adds one engine and changes an existing one. With safe_for_autoreplace at 0 both are
    // expected as keywords, though the DuckDuckGo row was not listed before. The {searchTerms}
    // placeholder must come through unchanged.
    exec(browser, "INSERT INTO keywords (short_name, keyword, favicon_url, url, safe_for_autoreplace, is_active)"
                  " VALUES ('SMHI', 'väder', '', 'https://www.smhi.se/q?o={searchTerms}', 0, 1);"
                  "UPDATE keywords SET safe_for_autoreplace = 0, keyword = 'dd' WHERE keyword = 'duckduckgo.com';");
    sqlite3_close(browser);
    QVERIFY(dump(readChromiumProfile(dir.path()))
                .endsWith(QStringLiteral("keyword dd = https://duckduckgo.com/?q={searchTerms}\n"
                                         "keyword väder = https://www.smhi.se/q?o={searchTerms}")));

    // A damaged Web Data costs the keywords, not the bookmarks.
    put(dir.filePath(QStringLiteral("Web Data")), "garbage");
    const ReadResult noKeywords = readChromiumProfile(dir.path());
    // The status speaks for the bookmarks alone; trouble with the keywords is reported through
    // keywordsDetail.
    QCOMPARE(int(noKeywords.status), int(ReadStatus::Ok));
    QVERIFY(noKeywords.bookmarks.keywords.isEmpty());
    QVERIFY(!noKeywords.keywordsDetail.isEmpty());
}

void BrowserProfilesTest::chromiumChecksumIsNotLookedAt()
{
    QJsonObject file = QJsonDocument::fromJson(fixture(QStringLiteral("chromium/Bookmarks"))).object();
    // Replaces the checksum in the parsed object. Writing the JSON out again may also change its
    // layout, so the test compares what is read from the two profiles and not the files.
    file.insert(QStringLiteral("checksum"), QStringLiteral("00000000000000000000000000000000"));
    QTemporaryDir good, wrong;
    putChromium(good.path());
    putChromium(wrong.path(), QJsonDocument(file).toJson());
    QCOMPARE(dump(readChromiumProfile(wrong.path())), dump(readChromiumProfile(good.path())));
}

// Runs the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(BrowserProfilesTest)
#include "tst_browserprofiles.moc"

// Importing a browser profile or a bookmark file with its keywords: the lists it
// writes, the superlink pairs it adds and keeps, and stopping it half-way.
#include "model/bookmarkimport.h"
#include "model/browserimport.h"
#include "model/linkmodel.h"
#include "store/superlinkadd.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace bookmarks;

// Runs whole BrowserImport jobs against a program folder on disk and checks both the reported
// outcome and the files left behind. Before each test, init builds a new temporary folder with one
// empty list, "Hem", and selects it in the model that the job writes through. A test connects to
// finished to catch the outcome, then hands the starting call to run, which waits for the job to
// end; only after that may the files be read. keywordRules is the exception: it calls planKeywords
// directly, with no job.
class BrowserImportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void firefoxProfileWithKeywords_data();
    void firefoxProfileWithKeywords();
    void keywordRules_data();
    void keywordRules();
    void cancelLeavesWholeListsOnly();
    void bookmarkFileKeywordsAndExportGoBothWays();
    void damagedProfileIsReportedAndWritesNothing();

private:
    void run(BrowserImport& job, const std::function<void()>& start);
    QByteArray superlinks() const;
    // Declared before model_ and so destroyed after it: when the test object goes, the folder
    // outlives the model that works in it.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<LinkModel> model_;
    QString folder_;
};

namespace {

// The result of the read is dropped on purpose, so that a superlink file that has not been written
// can be compared with empty bytes.
QByteArray readAll(const QString& path)
{
    QByteArray bytes;
    (void)store::readFile(path, bytes);
    return bytes;
}

// Works on a copy inside the test's own folder, so that the job never opens the fixture itself.
// QFile::copy does not overwrite, which is no hindrance in a folder made anew for each test.
browsers::Profile firefoxProfile(const QString& dir)
{
    QDir().mkpath(dir);
    QFile::copy(QStringLiteral(TESTDATA_DIR "/browsers/firefox/places.sqlite"), dir + QStringLiteral("/places.sqlite"));
    return browsers::Profile{browsers::Family::Firefox, QStringLiteral("Firefox"), QStringLiteral("x"), dir, {}};
}

} // namespace

// Qt Test calls a slot of this name before every test function and every data row; it is not a
// test itself. The two rows of firefoxProfileWithKeywords therefore each start without the other's
// lists and superlinks.
void BrowserImportTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    folder_ = dir_->filePath(QStringLiteral("Länkar/Standard"));
    QVERIFY(QDir().mkpath(folder_));
    QVERIFY(!store::writeFileAtomically(folder_ + "/Hem.ini", "").failed());
    model_ = std::make_unique<LinkModel>(dir_->path());
    model_->loadFolders();
    model_->selectFolder(0);
    model_->selectList(0);
}

void BrowserImportTest::run(BrowserImport& job, const std::function<void()>& start)
{
    // The spy has to exist before the job starts, which is why the start is passed in as a
    // function. wait counts only a signal that arrives while it runs the event loop, so finished
    // must not be emitted from within start(); the job would then seem to time out after 20
    // seconds.
    QSignalSpy done(&job, &BrowserImport::finished);
    start();
    QVERIFY(done.wait(20000));
}

QByteArray BrowserImportTest::superlinks() const
{
    return readAll(model_->programFolder().superlinks());
}

void BrowserImportTest::firefoxProfileWithKeywords_data()
{
    QTest::addColumn<bool>("keywords");
    QTest::newRow("keywords ticked") << true;
    QTest::newRow("keywords not ticked") << false;
}

void BrowserImportTest::firefoxProfileWithKeywords()
{
    QFETCH(bool, keywords);
    // "gh" is the user's own already, for another page: it keeps its link.
    const QByteArray before = "gh\r\nhttps://gitlab.example.se/\r\nlokal\r\nC:\\Dokument";
    QVERIFY(!store::writeFileAtomically(model_->programFolder().superlinks(), before).failed());
    BrowserImport job(*model_);
    BrowserImportOutcome out;
    // The outcome comes only with the signal, so it is copied into out. The connection has to be
    // made before run starts the job.
    connect(&job, &BrowserImport::finished, this, [&](const BrowserImportOutcome& o) { out = o; });
    run(job, [&] { job.importProfile(firefoxProfile(dir_->filePath(QStringLiteral("profil"))), keywords); });
    QCOMPARE(int(out.status), int(BrowserImportOutcome::Status::Done));
    QCOMPARE(model_->lists().items(),
             (QStringList{"Bokmärkesverktygsfältet", "Bokmärkesmenyn", "Bokmärkesmenyn - Resor",
                          "Bokmärkesmenyn - Resor - Norden", "Andra bokmärken", "Hem"}));
    QCOMPARE(out.import.entriesAdded, 8);
    // Bookmarklets are left out of the lists but still counted in the plan, at the index of their
    // reason.
    QCOMPARE(out.import.plan.skipped[size_t(SkipReason::Bookmarklet)], 1);
    QCOMPARE(readAll(folder_ + QStringLiteral("/Bokmärkesmenyn - Resor - Norden.ini")),
             QByteArray("Vy\r\nhttps://www.vy.no/\r\nG\xf6teborg\r\nhttps://www.xn--gteborg-90a.se/\r\n"));
    if (!keywords) {
        // Not only are no pairs added: the file stays the same byte for byte, still without a line
        // end after its last line.
        QCOMPARE(superlinks(), before);
        QCOMPARE(out.keywordsAdded, 0);
        return;
    }
    // Appended after a last line without its line end; "wp" with its %s as it stands.
    QCOMPARE(superlinks(), before + "\r\nsvt\r\nhttps://www.svt.se/\r\n"
                                    "wp\r\nhttps://sv.wikipedia.org/w/index.php?search=%s\r\n"
                                    "v\xe4" "der\r\nhttps://www.smhi.se/\r\n");
    // Three added: "svt", "wp" and "väder". "gh" was taken by the user's own pair and is reported
    // as kept, which is not the same as skipped.
    QCOMPARE(out.keywordsAdded, 3);
    QCOMPARE(out.keywords.kept, QStringList{"gh"});
    QCOMPARE(out.keywords.skipped, 0);
}

void BrowserImportTest::keywordRules_data()
{
    QTest::addColumn<QStringList>("pairs"); // keyword, address, keyword, address...
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("skipped");
    QTest::newRow("taken as they stand")
        << QStringList{"dd", "https://duckduckgo.com/?q={searchTerms}", "Wp", "https://sv.wikipedia.org/?s=%s"}
        << "dd https://duckduckgo.com/?q={searchTerms}; Wp https://sv.wikipedia.org/?s=%s" << "" << 0;
    // None of the three starts with a scheme that the import accepts: the first begins with a
    // placeholder, the others with chrome: and javascript:. All count as skipped, and none as
    // kept.
    QTest::newRow("addresses that do not open")
        << QStringList{"g", "{google:baseURL}search?q={searchTerms}", "@tabs", "chrome://tabs/?q={searchTerms}",
                       "js", "javascript:void(0)"}
        << "" << "" << 3;
    // Two are skipped for different reasons: "мир" cannot be written in the code page, and the
    // second "a" repeats a keyword from the same import, where the first one wins.
    QTest::newRow("keyword outside the code page or twice")
        << QStringList{"мир", "https://mir.example/", "a", "https://a.se/", "a", "https://b.se/"}
        << "a https://a.se/" << "" << 2;
    // Unlike list names, keywords are told apart by letter case: "GH" is added beside "gh". The
    // one already in the file goes to kept and leaves the count of skipped at 0.
    QTest::newRow("in the file already, in the same letter case only")
        << QStringList{"gh", "https://github.com/", "GH", "https://github.com/"} << "GH https://github.com/"
        << "gh" << 0;
}

void BrowserImportTest::keywordRules()
{
    QFETCH(QStringList, pairs);
    QFETCH(QString, taken);
    QFETCH(QString, kept);
    QFETCH(int, skipped);
    QList<Keyword> keywords;
    // Takes two strings at a time; the test on i + 1 keeps the second index inside the list even
    // if a row had an odd number of strings.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        keywords.append(Keyword{pairs[i], pairs[i + 1]});
    const KeywordPlan plan = planKeywords(keywords, {QStringLiteral("gh")});
    QStringList got;
    for (const store::Entry& e : plan.taken)
        got << e.description + QLatin1Char(' ') + e.link;
    QCOMPARE(got.join(QStringLiteral("; ")), taken);
    QCOMPARE(plan.kept.join(QLatin1Char(' ')), kept);
    QCOMPARE(plan.skipped, skipped);
}

void BrowserImportTest::cancelLeavesWholeListsOnly()
{
    BrowserImport job(*model_);
    // Stop after the first list is written.
    connect(&job, &BrowserImport::progress, &job, [&](qint64 done, qint64 total) {
        // Reports with nothing done yet are let through, since cancelling on one of those would
        // stop the job before any list was written.
        if (total > 0 && done > 0)
            job.cancel();
    });
    BrowserImportOutcome out;
    connect(&job, &BrowserImport::finished, this, [&](const BrowserImportOutcome& o) { out = o; });
    run(job, [&] { job.importProfile(firefoxProfile(dir_->filePath(QStringLiteral("profil"))), true); });
    QCOMPARE(int(out.status), int(BrowserImportOutcome::Status::Cancelled));
    // The lists are written last to first: only the last, whole, and no keyword.
    QCOMPARE(model_->lists().items(), (QStringList{"Andra bokmärken", "Hem"}));
    QCOMPARE(readAll(folder_ + QStringLiteral("/Andra bokmärken.ini")), QByteArray("SMHI\r\nhttps://www.smhi.se/\r\n"));
    // Keywords were asked for in this run, so the empty result shows that a job stopped among the
    // lists does not reach the superlinks.
    QCOMPARE(superlinks(), QByteArray());
}

void BrowserImportTest::bookmarkFileKeywordsAndExportGoBothWays()
{
    const QString html = dir_->filePath(QStringLiteral("b.html"));
    QVERIFY(!store::writeFileAtomically(
                 html, "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><p><DT><H3>Kod</H3><DL><p>"
                       "<DT><A HREF=\"https://github.com/\" SHORTCUTURL=\"gh\">GitHub</A>"
                       "<DT><A HREF=\"https://gitlab.com/\">GitLab</A></DL><p></DL>")
                 .failed());
    BrowserImport job(*model_);
    BrowserImportOutcome out;
    connect(&job, &BrowserImport::finished, this, [&](const BrowserImportOutcome& o) { out = o; });
    run(job, [&] { job.importFile(html, true); });
    QCOMPARE(out.keywordsAdded, 1);
    QCOMPARE(superlinks(), QByteArray("gh\r\nhttps://github.com/\r\n"));

    // Back out: the entry whose link the superlink opens carries the keyword.
    QList<ExportList> lists;
    QVERIFY(!readLists(model_->currentFolderPath(), lists).failed());
    // The superlink file is turned back into pairs and matched to the entries by link. GitLab has
    // no superlink, so exactly one keyword may come out of the export.
    const ParseResult back = parse(exportFile(lists, store::superlinkPairs(superlinks())));
    QCOMPARE(back.keywords.size(), 1);
    QCOMPARE(back.keywords.first().keyword, QStringLiteral("gh"));
    QCOMPARE(back.keywords.first().href, QStringLiteral("https://github.com/"));
}

void BrowserImportTest::damagedProfileIsReportedAndWritesNothing()
{
    const QString profile = dir_->filePath(QStringLiteral("trasig"));
    QVERIFY(QDir().mkpath(profile));
    // Large enough to pass for a database by size, but without the header that an SQLite file must
    // begin with.
    QVERIFY(!store::writeFileAtomically(profile + "/places.sqlite", QByteArray(8192, 'x')).failed());
    BrowserImport job(*model_);
    BrowserImportOutcome out;
    connect(&job, &BrowserImport::finished, this, [&](const BrowserImportOutcome& o) { out = o; });
    run(job, [&] {
        job.importProfile(browsers::Profile{browsers::Family::Firefox, "Firefox", "t", profile, {}}, true);
    });
    // Two levels of status: the outcome says that the import ended at the reading, and read.status
    // says why.
    QCOMPARE(int(out.status), int(BrowserImportOutcome::Status::NotRead));
    QCOMPARE(int(out.read.status), int(browsers::ReadStatus::Damaged));
    QCOMPARE(model_->lists().items(), QStringList{"Hem"});
    QCOMPARE(superlinks(), QByteArray());
}

// No window is needed, but the event loop is, as run waits in it for finished.
QTEST_GUILESS_MAIN(BrowserImportTest)
#include "tst_browserimport.moc"

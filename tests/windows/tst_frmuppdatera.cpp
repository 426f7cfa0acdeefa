// The update check: the published version against the running one, the temporary
// file, failures of the download and of the file, and the real download from a server
// on the loopback address.
#include "support/controls.h"
#include "support/httpserver.h"
#include "support/program.h"
#include "windows/frmuppdatera.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

// Runs the update check against three kinds of downloader: the fake one with a table of files, a
// scripted one that can look at the window during the call, and the real one talking to a local
// server. In each case the check fetches the version file to _version.tmp, reads its key from
// there, shows the result and makes the home-page button visible for a newer version. The tests
// compare the labels, the message boxes and whether the temporary file remains. The dialog is
// mostly built directly on the main window and never shown.
class UpdateCheckTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openingShowsRunningVersion();
    void result_data();
    void result();
    void noticeShownDuringDownload();
    void downloadFailsWithoutLeftover();
    void leftoverFileReadWhenDownloadFails();
    void emptyVersionFileIsAnError();
    void secondCheckOverwritesFirst();
    void homePageButtonOpensInformationPage();
    void realDownload_data();
    void realDownload();
};

namespace {

// Nothing connects to this address: the tests using it run with a fake or scripted downloader, and
// versionUrl serves as the key into the fake's table.
const QString site = QStringLiteral("http://127.0.0.1:1");
const QString versionUrl = site + QStringLiteral("/program/lomvirexta_version.txt");

// A downloader whose every call runs a function of the test.
struct ScriptedDownloader : Downloader {
    // Has to be set before the check starts, since calling an empty std::function throws.
    std::function<bool(const QUrl&, const QString&)> run;
    bool download(const QUrl& url, const QString& localFile, int) override { return run(url, localFile); }
};

// The main window on the doubles, with a downloader of the test's choice.
frmlänkar& startWith(TestProgram& p, Downloader& downloader, const QString& webSite = site)
{
    // Builds the window by hand because the downloader is to be replaced while the other services
    // stay the fakes of p. Form_Load is called here explicitly, so callers get a window that is
    // ready for use, owned by p.
    FakeServices& f = p.fakes;
    p.window = std::make_unique<frmlänkar>(
        p.dir.path(), Services{f.dialogs, f.shell, f.clipboard, f.tray, downloader}, webSite);
    p.window->Form_Load();
    return *p.window;
}

} // namespace

void UpdateCheckTest::openingShowsRunningVersion()
{
    TestProgram p;
    frmlänkar& w = p.start();
    QString version;
    QString title;
    bool homeButtonHidden = false;
    w.runModal = [&](QDialog& d) {
        auto& u = dynamic_cast<frmuppdatera&>(d);
        title = u.windowTitle();
        version = ui(u).lblversion->text();
        // isHidden reports only a control hidden on its own account. As this dialog is never
        // shown, isVisible would be false for all its controls and prove nothing.
        homeButtonHidden = ui(u).Command1->isHidden();
    };
    ui(w).mnukollaversion->trigger();
    QCOMPARE(title, QString("Uppdatera"));
    QCOMPARE(version, QString("Aktuell version: 1.70"));
    QVERIFY(homeButtonHidden);
}

void UpdateCheckTest::result_data()
{
    QTest::addColumn<QByteArray>("published");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("homeButton");

    // Added when a usable key is not newer than the running one. An unusable key gives the
    // question mark without it, as nothing is known about the newest version.
    const QString latest = QStringLiteral(" (du har den senaste versionen)");
    QTest::newRow("170") << QByteArray("170\r\n") << "Nyaste version: 1.70" + latest << false;
    QTest::newRow("171") << QByteArray("171\r\n") << "Nyaste version: 1.71" << true;
    QTest::newRow("200") << QByteArray("200") << "Nyaste version: 2.00" << true;
    QTest::newRow("1000 is the smaller text")
        << QByteArray("1000\r\n") << "Nyaste version: 1.00" + latest << false;
    QTest::newRow("1700 begins with 170") << QByteArray("1700\r\n") << "Nyaste version: 1.00" << true;
    // Blanks around the field, the later fields and the second line are all ignored, leaving 171.
    QTest::newRow("first field only")
        << QByteArray(" 171 ,2005-07-01\r\n169\r\n") << "Nyaste version: 1.71" << true;
    QTest::newRow("unix line ends") << QByteArray("170\n") << "Nyaste version: 1.70" + latest << false;
    QTest::newRow("error page instead")
        << QByteArray("<html><body>Moved</body></html>") << "Nyaste version: ?" << false;
    // The length is given because the data contains zero bytes, at the first of which a plain C
    // string would end.
    QTest::newRow("binary garbage") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << "Nyaste version: ?"
                                    << false;
}

void UpdateCheckTest::result()
{
    QFETCH(QByteArray, published);
    QFETCH(QString, result);
    QFETCH(bool, homeButton);

    TestProgram p;
    // The file has to be in the table before the click, as the whole check runs within that one
    // call.
    p.fakes.downloader.files.insert(versionUrl, published);
    frmlänkar& w = p.start(site);
    frmuppdatera u(w);
    u.cmdsökuppdatering_Click();

    // Exactly one request: the check neither retries nor asks for another file.
    QCOMPARE(p.fakes.downloader.requested, QStringList{versionUrl});
    QCOMPARE(ui(u).lblnyversion->text(), result);
    QCOMPARE(!ui(u).Command1->isHidden(), homeButton);
    QVERIFY(ui(u).lblvänta->isHidden());
    // The temporary file is gone after unusable contents too, so the next check cannot read it by
    // mistake.
    QVERIFY(!p.exists("_version.tmp"));
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

void UpdateCheckTest::noticeShownDuringDownload()
{
    TestProgram p;
    ScriptedDownloader downloader;
    frmlänkar& w = startWith(p, downloader);
    frmuppdatera u(w);
    bool noticeShown = false;
    QString targetFile;
    // Set only now because it looks at the dialog, which has to exist first.
    downloader.run = [&](const QUrl&, const QString& file) {
        noticeShown = !ui(u).lblvänta->isHidden();
        targetFile = file;
        // Reports failure without having written a file; the notice must be taken down on this
        // path as well.
        return false;
    };
    u.cmdsökuppdatering_Click();
    QVERIFY(noticeShown);
    QCOMPARE(targetFile, p.path("_version.tmp"));
    QVERIFY(ui(u).lblvänta->isHidden());
}

void UpdateCheckTest::downloadFailsWithoutLeftover()
{
    TestProgram p;
    // The fake's table is empty, so the download fails. That shows as a question mark and raises
    // no message box.
    frmlänkar& w = p.start(site);
    frmuppdatera u(w);
    u.cmdsökuppdatering_Click();
    QCOMPARE(ui(u).lblnyversion->text(), QString("Nyaste version: ?"));
    QVERIFY(ui(u).Command1->isHidden());
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
    QVERIFY(!p.exists("_version.tmp"));
}

void UpdateCheckTest::leftoverFileReadWhenDownloadFails()
{
    TestProgram p;
    // Put there before the check. The failed download does not end it: the file at the temporary
    // path is read whatever the download reported, and 171 counts as newer.
    p.write("_version.tmp", "171\r\n");
    frmlänkar& w = p.start(site);
    frmuppdatera u(w);
    u.cmdsökuppdatering_Click();
    QCOMPARE(ui(u).lblnyversion->text(), QString("Nyaste version: 1.71"));
    QVERIFY(!ui(u).Command1->isHidden());
    QVERIFY(!p.exists("_version.tmp"));
}

void UpdateCheckTest::emptyVersionFileIsAnError()
{
    TestProgram p;
    // The download succeeds but there is no line to read. This differs from an empty first line,
    // which yields an unusable key and a question mark.
    p.fakes.downloader.files.insert(versionUrl, QByteArray());
    frmlänkar& w = p.start(site);
    frmuppdatera u(w);
    u.cmdsökuppdatering_Click();

    // The expected message is built from the store's own error, so its number and wording are not
    // repeated here.
    const store::Error pastEnd = store::Error::pastEndOfFile();
    QCOMPARE(p.fakes.dialogs.texts(),
             QStringList{"Ett fel uppstod: " + QString::number(pastEnd.code) + " - " + pastEnd.text});
    QCOMPARE(p.fakes.dialogs.boxes.first().icon, Dialogs::Icon::None);
    QCOMPARE(p.fakes.dialogs.boxes.first().title, QString("Lomvirexta"));
    // The label keeps the caption it had before the check, as no result was reached.
    QCOMPARE(ui(u).lblnyversion->text(), QString("Ny version:"));
    QVERIFY(ui(u).lblvänta->isHidden());
    QVERIFY(p.exists("_version.tmp"));
}

void UpdateCheckTest::secondCheckOverwritesFirst()
{
    TestProgram p;
    p.fakes.downloader.files.insert(versionUrl, "171\r\n");
    frmlänkar& w = p.start(site);
    frmuppdatera u(w);
    // Clicks the real button, so the connection to the handler is tested along with it.
    ui(u).cmdsökuppdatering->click();
    QCOMPARE(ui(u).lblnyversion->text(), QString("Nyaste version: 1.71"));

    p.fakes.downloader.files.insert(versionUrl, "170\r\n");
    ui(u).cmdsökuppdatering->click();
    QCOMPARE(ui(u).lblnyversion->text(), QString("Nyaste version: 1.70 (du har den senaste versionen)"));
    // Once shown, the home-page button stays while the window is open.
    QVERIFY(!ui(u).Command1->isHidden());
    QVERIFY(!p.exists("_version.tmp"));
}

void UpdateCheckTest::homePageButtonOpensInformationPage()
{
    TestProgram p;
    p.fakes.downloader.files.insert(versionUrl, "171\r\n");
    frmlänkar& w = p.start(site);
    frmuppdatera u(w);
    u.cmdsökuppdatering_Click();
    ui(u).Command1->click();
    QCOMPARE(p.fakes.shell.opened, QStringList{site + "/info_lomvirexta.html"});
}

void UpdateCheckTest::realDownload_data()
{
    // Carried as int, because the server's mode type is not registered for use in a data table.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("published");
    QTest::addColumn<QString>("result");

    using M = LoopbackHttpServer::Mode;
    QTest::newRow("newer version") << int(M::Serve) << QByteArray("171\r\n") << "Nyaste version: 1.71";
    // Empty data means that nothing is served, so the server does not know the path that is asked
    // for.
    QTest::newRow("not found") << int(M::Serve) << QByteArray() << "Nyaste version: ?";
    QTest::newRow("garbage answer") << int(M::Garbage) << QByteArray() << "Nyaste version: ?";
    // An answer without an end: the downloader itself has to break it off, or the check would not
    // return.
    QTest::newRow("huge answer") << int(M::Endless) << QByteArray() << "Nyaste version: ?";
}

void UpdateCheckTest::realDownload()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, published);
    QFETCH(QString, result);

    LoopbackHttpServer server;
    server.setMode(LoopbackHttpServer::Mode(mode));
    if (!published.isEmpty())
        server.serve("/program/lomvirexta_version.txt", published);
    TestProgram p;
    QtDownloader downloader;
    // The web site is the server's own address, so the version address is formed just as for a
    // real site.
    frmlänkar& w = startWith(p, downloader, server.base());
    frmuppdatera u(w);
    u.cmdsökuppdatering_Click();

    // The network layer may try a broken connection again, always at the same path.
    QStringList asked = server.requests();
    asked.removeDuplicates();
    QCOMPARE(asked, QStringList{"/program/lomvirexta_version.txt"});
    QCOMPARE(ui(u).lblnyversion->text(), result);
    // Failures on the network end in the question mark and, as with the fake downloader, without a
    // box.
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
    // Holds for broken and cut-off answers too: no partly received file may stay behind.
    QVERIFY(!p.exists("_version.tmp"));
}

QTEST_MAIN(UpdateCheckTest)
#include "tst_frmuppdatera.moc"

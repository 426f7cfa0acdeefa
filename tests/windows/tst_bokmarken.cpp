// The window "Importera bokmärken": the profiles it offers under a home folder, the
// bookmark file row, and an import run from it with its progress and Avbryt.
#include "model/linkmodel.h"
#include "support/windowcontrols.h"
#include "windows/frmbokmarken.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Drives the bookmark import window against a temporary home folder filled with copied browser
// files. Before each test, init() builds a fresh folder, model and home; the test then opens the
// window on a Host, which hands it the model and the home folder and answers in place of a file
// dialog. The import ends after the click that starts it has returned, so the tests wait for the
// window's accepted signal and then look at the outcomes Host has collected and at the lists of
// the model.
void copyFixture(const QString& name, const QString& to)
{
    // QFile::copy() creates no folders, so the target's folder has to be there first.
    QDir().mkpath(QFileInfo(to).path());
    // The copy fails if the target exists, which is why each home must be a new one. A failed
    // QVERIFY leaves just this helper: the test is marked as failed, but the caller goes on.
    QVERIFY(QFile::copy(QStringLiteral(TESTDATA_DIR "/browsers/") + name, to));
}

// A home folder with a Firefox profile and a Chromium profile, as their browsers left them.
void makeHome(const QString& home)
{
    const QString ff = home + QStringLiteral("/.mozilla/firefox");
    copyFixture(QStringLiteral("firefox/profiles.ini"), ff + QStringLiteral("/profiles.ini"));
    QFile ini(ff + QStringLiteral("/profiles.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    // The profile folder is named by the fixture itself: the text after the first "Path=" up to
    // the line's end, so "Path=ab.default" would give "ab.default". places.sqlite must go into
    // that folder to belong to the profile in profiles.ini.
    const QString folder = QString::fromUtf8(text.mid(text.indexOf("Path=") + 5).split('\n').first());
    copyFixture(QStringLiteral("firefox/places.sqlite"), ff + QLatin1Char('/') + folder + QStringLiteral("/places.sqlite"));
    const QString cr = home + QStringLiteral("/.config/chromium");
    copyFixture(QStringLiteral("chromium/Local State"), cr + QStringLiteral("/Local State"));
    copyFixture(QStringLiteral("chromium/Bookmarks"), cr + QStringLiteral("/Default/Bookmarks"));
}

// Stands in for the program around the window and records what the window asks of it and reports
// to it. It keeps a reference to the model, and the window calls it during the import, so it must
// outlive the window; the tests declare it first for that.
class Host : public BookmarkImportHost {
public:
    Host(LinkModel& m, QString home) : m_(m), home_(std::move(home)) { }
    LinkModel& model() override { return m_; }
    QString homeFolder() const override { return home_; }
    QString chooseBookmarkFile(QWidget*) override
    {
        ++fileDialogs;
        return file;
    }
    void showBookmarkImport(const bookmarks::BrowserImportOutcome& o) override { outcomes.append(o); }

    // What the file dialog answers; left empty, it acts as a dialog closed without a choice.
    QString file;
    int fileDialogs = 0;
    QList<bookmarks::BrowserImportOutcome> outcomes;

private:
    LinkModel& m_;
    QString home_;
};

QStringList rows(frmbokmarken& d)
{
    QStringList out;
    auto* list = ui(d).lstkallor;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class BokmarkenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void offersEveryProfileAndTheFile();
    void withoutBrowsersOnlyTheFile();
    void importsTheChosenProfile();
    void keyboardAndDoubleClickImport_data();
    void keyboardAndDoubleClickImport();
    void avbrytStopsTheImport();
    void fileRowAsksForTheFile();

private:
    // Declared before the model, so that at the end the model is destroyed while its folder still
    // exists.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<LinkModel> model_;
    QString home_;
};

// Qt Test calls this before each test function and each data row, so lists added by one import are
// not there for the next.
void BokmarkenTest::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    // The folder must exist before loadFolders() reads it, and a folder must be selected before a
    // list in it. No list file is written here, yet avbrytStopsTheImport() counts on a list named
    // "Standard-lista".
    QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("Länkar/Standard"))));
    model_ = std::make_unique<LinkModel>(dir_->path());
    model_->loadFolders();
    model_->selectFolder(0);
    model_->selectList(0);
    home_ = dir_->filePath(QStringLiteral("home"));
    makeHome(home_);
}

void BokmarkenTest::offersEveryProfileAndTheFile()
{
    Host host(*model_, home_);
    frmbokmarken d(host, nullptr);
    QCOMPARE(d.windowTitle(), QStringLiteral("Importera bokmärken"));
    QCOMPARE(rows(d), (QStringList{"Firefox – default-esr", "Chromium – Your Chromium", "Bokmärkesfil..."}));
    QCOMPARE(ui(d).lstkallor->currentRow(), 0);
    // The window is never shown in this test, so isVisible() would be false for every control;
    // isVisibleTo() tells whether the label would show along with the window.
    QVERIFY(!ui(d).lblingen->isVisibleTo(&d));
    auto* box = ui(d).chknyckelord;
    QCOMPARE(box->text(), QStringLiteral("Superlänkar av webbläsarens nyckelord"));
    QVERIFY(box->isChecked());
    QCOMPARE(ui(d).cmdimportera->text(), QStringLiteral("Importera"));
    QCOMPARE(ui(d).cmdavbryt->text(), QStringLiteral("Avbryt"));
}

void BokmarkenTest::withoutBrowsersOnlyTheFile()
{
    // filePath() only puts the path together: this home folder does not exist at all, and the
    // window must cope with that.
    Host host(*model_, dir_->filePath(QStringLiteral("tomt")));
    frmbokmarken d(host, nullptr);
    QCOMPARE(rows(d), QStringList{"Bokmärkesfil..."});
    QVERIFY(ui(d).lblingen->isVisibleTo(&d));
}

void BokmarkenTest::importsTheChosenProfile()
{
    Host host(*model_, home_);
    frmbokmarken d(host, nullptr);
    ui(d).lstkallor->setCurrentRow(1);
    // The spy is set up before the click so that it cannot miss the signal.
    QSignalSpy closed(&d, &QDialog::accepted);
    QTest::mouseClick(ui(d).cmdimportera, Qt::LeftButton);
    // Checked before the wait, while the import is still under way.
    QVERIFY(ui(d).prgimport->isVisibleTo(&d));
    QVERIFY(!ui(d).cmdimportera->isEnabled());
    QVERIFY(closed.wait(20000));
    QCOMPARE(host.outcomes.size(), 1);
    const bookmarks::BrowserImportOutcome& o = host.outcomes.first();
    QCOMPARE(int(o.status), int(bookmarks::BrowserImportOutcome::Status::Done));
    // Each bookmark folder becomes a list named by its whole path, joined with " - ": Sport inside
    // Nyheter inside Bokmärkesfältet gives "Bokmärkesfältet - Nyheter - Sport". The five new lists
    // stand before the one that was there.
    QCOMPARE(model_->lists().items(),
             (QStringList{"Bokmärkesfältet", "Bokmärkesfältet - Nyheter", "Bokmärkesfältet - Nyheter - Sport",
                          "Bokmärkesfältet - Nyheter - Sport - Fotboll – Göteborg", "Andra bokmärken",
                          "Standard-lista"}));
    QCOMPARE(host.fileDialogs, 0);
}

// Enter on a row starts the import of that row and nothing else: the key, passed on by
// the list, must not reach Avbryt once that has the focus.
void BokmarkenTest::keyboardAndDoubleClickImport_data()
{
    QTest::addColumn<int>("key"); // 0: a double click on the row
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("double click") << 0;
}

void BokmarkenTest::keyboardAndDoubleClickImport()
{
    QFETCH(int, key);
    Host host(*model_, home_);
    frmbokmarken d(host, nullptr);
    d.show();
    // Keyboard focus needs an active window, so this test shows the window and waits, unlike those
    // that only click buttons.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto* list = ui(d).lstkallor;
    list->setCurrentRow(1);
    list->setFocus();
    QSignalSpy closed(&d, &QDialog::accepted);
    if (key) {
        QTest::keyClick(list, Qt::Key(key));
    } else {
        // visualItemRect() counts in the viewport's coordinates, so the mouse events go to the
        // viewport and not to the list.
        const QPoint at = list->visualItemRect(list->item(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    QVERIFY(closed.wait(20000));
    QCOMPARE(host.outcomes.size(), 1);
    // Done, and not Cancelled, shows that the key press did not also set off Avbryt; the single
    // outcome shows that it started one import.
    QCOMPARE(int(host.outcomes.first().status), int(bookmarks::BrowserImportOutcome::Status::Done));
    QCOMPARE(host.outcomes.first().import.listsAdded, 5);
}

void BokmarkenTest::avbrytStopsTheImport()
{
    Host host(*model_, home_);
    frmbokmarken d(host, nullptr);
    QSignalSpy closed(&d, &QDialog::accepted);
    // No event loop runs between the two clicks, so the import cannot report its end before Avbryt
    // is pressed.
    ui(d).cmdimportera->click();
    ui(d).cmdavbryt->click(); // while the profile is read
    // A cancelled import closes the window through accepted too; only the status in the outcome
    // tells it from a finished one.
    QVERIFY(closed.wait(20000));
    QCOMPARE(host.outcomes.size(), 1);
    QCOMPARE(int(host.outcomes.first().status), int(bookmarks::BrowserImportOutcome::Status::Cancelled));
    QCOMPARE(model_->lists().items(), QStringList{"Standard-lista"});
}

void BokmarkenTest::fileRowAsksForTheFile()
{
    Host host(*model_, home_);
    frmbokmarken d(host, nullptr);
    ui(d).lstkallor->setCurrentRow(2);
    // Host.file is still empty here.
    ui(d).cmdimportera->click(); // no file chosen: the window stays as it was
    QCOMPARE(host.fileDialogs, 1);
    QVERIFY(ui(d).cmdimportera->isEnabled());
    host.file = QStringLiteral(TESTDATA_DIR "/bookmarks/chrome.html");
    // Made after the first attempt, so it sees only the signal of the second one, which has a file
    // to read.
    QSignalSpy closed(&d, &QDialog::accepted);
    ui(d).cmdimportera->click();
    QVERIFY(closed.wait(20000));
    QCOMPARE(host.outcomes.first().import.listsAdded, 5);
}

// The tests need widgets, for which this macro's main() sets up a QApplication; the moc file is
// included below because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(BokmarkenTest)
#include "tst_bokmarken.moc"

// The choose-folder window in its two modes: adding a whole folder of files, and
// importing the links of a file, whole or line by line.
#include "text/cp1252.h"
#include "store/fileops.h"
#include "support/messages.h"
#include "support/controls.h"
#include "support/program.h"
#include "windows/frmfilmapp.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QtTest>

#include <cerrno>
#include <functional>

namespace {

// Imports are read back from this one list. A test that wants the menu commands to refuse must
// fill it before the program starts; the others begin with no entries in it.
const QString kList = QStringLiteral("Länkar/Standard/Standard-lista.ini");
const QString kNeedEmptyList =
    QStringLiteral("Du måste skapa en ny, tom lista för att kunna använda denna funktion!");
// The stages of a whole-file import in the order the label must show them. A file that cannot be
// read stops at the first, a finished import ends on the last; statusTextsArePaintedAtOnce()
// compares the full sequence, so order and spelling both count.
const QStringList kStatusTexts{"Laddar in filen...", "Söker länkar...", "Kontrollerar länkarna...",
                               "Överför länkar till listan...", "Klar"};

// TESTDATA_DIR has to be a macro holding a string literal, because it is joined to "/import" by
// the compiler and not at run time.
QString fixtures()
{
    return QStringLiteral(TESTDATA_DIR "/import");
}

// Stands for the menu command that opens the window. It is separate from frmfilmapp::Mode, and
// opensInItsModeAndClosesEveryWay() checks that each command leads to the matching window mode.
enum class Mode { Folder, Links };

// Opens the window by its command; work runs while it is shown, as the user would work
// it. Returns whether the window was opened.
bool withWindow(frmlänkar& w, Mode mode, const std::function<void(frmfilmapp&)>& work)
{
    // Stays false when the command refuses before it asks for a dialog, which is how
    // commandsRefuseAFilledList() sees the refusal.
    bool opened = false;
    // Replaces the blocking dialog loop: the window is only shown, and work runs to its end inside
    // trigger(). The lambda holds references to opened and work, so it may run only during this
    // call; every call of withWindow() installs its own.
    w.runModal = [&](QDialog& d) {
        opened = true;
        d.show();
        // The cast is unchecked. It relies on the two commands below opening a frmfilmapp and no
        // other dialog through runModal.
        work(static_cast<frmfilmapp&>(d));
    };
    if (mode == Mode::Links)
        ui(w).mnuimport_fil->trigger();
    else
        ui(w).mnufilmapp->trigger();
    return opened;
}

// Opens a folder in the folder list and selects a file of the file list.
void choose(frmfilmapp& f, const QString& folder, const QString& file = QString())
{
    // A failed check here marks the test as failed but returns only from this helper, so the
    // caller runs on. The same holds for checks inside the lambdas given to withWindow().
    QVERIFY(ui(f).Dir1->setPath(folder));
    if (!file.isEmpty()) {
        // The file must already be listed, so it has to exist and match the current pattern before
        // choose() is called; otherwise the index is -1 and the next check names the file.
        const int i = int(ui(f).File1->items().indexOf(file));
        QVERIFY2(i >= 0, qPrintable(file));
        ui(f).File1->setListIndex(i);
    }
}

// The bytes of a list file with one entry per link, description and link alike.
QByteArray entriesOf(const QStringList& links)
{
    // An imported link has no description of its own, so the link fills both places: the links x
    // and y give the lines x, x, y, y.
    QStringList lines;
    for (const QString& l : links)
        lines << l << l;
    return TestProgram::listBytes(lines);
}

// The main window's list box shows entries sorted without regard to case, while the list file
// keeps the order in which they were added. Tests therefore compare the file with the plain list
// and the box with this sorted copy; the argument is taken by value, so the caller's list keeps
// its order.
QStringList sortedIgnoringCase(QStringList l)
{
    l.sort(Qt::CaseInsensitive);
    return l;
}

// Leaves an empty file. Opening for writing alone also truncates, so a file that already exists at
// the path loses its content.
void touch(const QString& path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Makes a chosen file unusable: "gone" removes it, "too large" stretches it (sparsely)
// beyond what an import reads.
void spoil(const QString& path, const QString& problem)
{
    // Any other word, the empty one included, leaves the file as it is; the data rows without a
    // problem depend on that. 600 shifted left by 20 bits is 629,145,600 bytes, or 600 MiB.
    if (problem == QLatin1String("gone"))
        QVERIFY(QFile::remove(path));
    else if (problem == QLatin1String("too large"))
        QVERIFY(QFile(path).resize(qint64(600) << 20));
}

// Records the texts a label shows each time it is painted.
class PaintRecorder : public QObject {
public:
    // The label sends its events through this object from here on. QObject takes the filter away
    // when the recorder is destroyed, so a recorder may go out of scope before its label.
    explicit PaintRecorder(QLabel* label) : label_(label) { label->installEventFilter(this); }
    QStringList painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Two paints of the same text give two entries. Comparing the record with a list of texts
        // therefore also checks that each stage is painted exactly once.
        if (watched == label_ && event->type() == QEvent::Paint)
            painted.append(label_->text());
        // Returning false passes the event on, so the label still paints itself; true would
        // swallow the paint.
        return false;
    }

private:
    QLabel* label_;
};

} // namespace

// Lets QtTest keep a Mode in a data column and fetch it again with QFETCH. The macro must stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Mode)

class FilmappTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void commandsRefuseAFilledList_data();
    void commandsRefuseAFilledList();
    void opensInItsModeAndClosesEveryWay_data();
    void opensInItsModeAndClosesEveryWay();
    void okSavesTheFolderEvenWhenNothingIsAdded_data();
    void okSavesTheFolderEvenWhenNothingIsAdded();
    void restoresTheRememberedFolder_data();
    void restoresTheRememberedFolder();
    void fileListFollowsFolderAndDrive();
    void tabReachesWhatShows_data();
    void tabReachesWhatShows();
    void addsTheFilesOfAFolder_data();
    void addsTheFilesOfAFolder();
    void folderImportReportsEachRefusedFile();
    void rootFolderLinksHaveOneSeparator();
    void importsTheLinksOfAWholeFile();
    void statusTextsArePaintedAtOnce_data();
    void statusTextsArePaintedAtOnce();
    void importsLineByLine();
    void lineByLineImportEndsLinesAtLF();
    void lineByLineImportNeedsAReadableFile_data();
    void lineByLineImportNeedsAReadableFile();
};

// QtTest calls this slot after every test function and after every data row, so a wait cursor left
// behind is reported against the very row that left it.
void FilmappTest::cleanup()
{
    // Every way through the window leaves the normal pointer.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void FilmappTest::commandsRefuseAFilledList_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("links from a file") << Mode::Links;
    QTest::newRow("whole folder") << Mode::Folder;
}

void FilmappTest::commandsRefuseAFilledList()
{
    QFETCH(Mode, mode);
    TestProgram p;
    // Written before the start, so the program opens with a filled list. One description and its
    // link are enough to make both commands refuse.
    p.write(kList, TestProgram::listBytes({"Nyheter", "http://www.exempel.se/"}));
    frmlänkar& w = p.start();
    // The empty work is never reached: the result must be false, meaning that no dialog was asked
    // for at all.
    QVERIFY(!withWindow(w, mode, [](frmfilmapp&) {}));
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{kNeedEmptyList});
    QCOMPARE(p.fakes.dialogs.boxes.first().icon, Dialogs::Icon::Warning);
    QCOMPARE(p.fakes.dialogs.boxes.first().title, kAppTitle);
    // A refused link import must not leave the model in import mode, since no window would then be
    // there to switch it off again.
    QVERIFY(!w.model().importMode());
}

void FilmappTest::opensInItsModeAndClosesEveryWay_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("way");
    // Two ways of closing in two modes give four rows. The loop variable is a QString made from
    // each literal, so it can go into the data column directly.
    for (const QString way : {"Avbryt", "close box"}) {
        QTest::addRow("folder mode, %s", qPrintable(way)) << Mode::Folder << way;
        QTest::addRow("link-import mode, %s", qPrintable(way)) << Mode::Links << way;
    }
}

void FilmappTest::opensInItsModeAndClosesEveryWay()
{
    QFETCH(Mode, mode);
    QFETCH(QString, way);
    TestProgram p;
    // Holds an existing folder in the form the program writes itself, the path followed by CR LF.
    // The same bytes are compared at the end to show that closing without OK does not rewrite the
    // file.
    const QByteArray remembered = cp(p.dir.path()) + "\r\n";
    p.write("filmapp.ini", remembered);
    frmlänkar& w = p.start();
    QVERIFY(withWindow(w, mode, [&](frmfilmapp& f) {
        QCOMPARE(f.windowTitle(), QStringLiteral("Välj mapp"));
        QCOMPARE(f.mode(), mode == Mode::Links ? frmfilmapp::Mode::Links : frmfilmapp::Mode::Folder);
        // The import flag lives in the main window's model, not in this window. It must be on only
        // while the window is open for links, and off again as soon as it has closed, whichever
        // way that happened.
        QCOMPARE(w.model().importMode(), mode == Mode::Links);
        // The file list and the status label show only for the import of links.
        const bool fileListShows =
            ui(f).File1->geometry().right() < f.width() && ui(f).lblinfo->geometry().right() < f.width();
        QCOMPARE(fileListShows, mode == Mode::Links);
        // fileListShows turns false as soon as either control crosses the right edge, so folder
        // mode needs this second check that the file list begins wholly outside.
        if (mode == Mode::Folder)
            QVERIFY(ui(f).File1->x() >= f.width());
        // The candidate list lies below the lower edge in both modes. Controls are put out of view
        // by their position here, so geometry is compared instead of visibility.
        QVERIFY(ui(f).List1->y() >= f.height());
        QCOMPARE(ui(f).txtfiltyp->currentText(), QStringLiteral("*.*"));
        QCOMPARE(ui(f).txtfiltyp->count(), 6);

        // Set up before the keys are sent, because QDialog by default answers Esc with reject(),
        // which would emit finished.
        QSignalSpy finished(&f, &QDialog::finished);
        // The window has no cancel button, so Esc closes nothing, wherever the focus is.
        for (QWidget* focus : {static_cast<QWidget*>(ui(f).Dir1), static_cast<QWidget*>(ui(f).txtfiltyp),
                               static_cast<QWidget*>(ui(f).Command1)}) {
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_Escape);
        }
        QCOMPARE(finished.count(), 0);
        QVERIFY(f.isVisible());
        if (way == QLatin1String("Avbryt"))
            ui(f).Command2->click();
        else
            f.close();
        // Exactly one signal: the button and the close box must each end the dialog once, not
        // close it a second time on the way out.
        QCOMPARE(finished.count(), 1);
        QVERIFY(!w.model().importMode());
    }));
    QCOMPARE(p.read("filmapp.ini"), remembered);
    QCOMPARE(p.read(kList), QByteArray());
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

void FilmappTest::okSavesTheFolderEvenWhenNothingIsAdded_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("message");
    // The text left in the status label when the import stops. It is empty in folder mode, where
    // the label is not used.
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("folderGone");

    // One message serves two cases: a folder with nothing in it, and one whose only file, a.txt,
    // is filtered out by *.mp3.
    const QString noFiles = QStringLiteral("Mappen innehåller ingen filer!");
    QTest::newRow("empty folder") << Mode::Folder << QStringList{} << "" << noFiles << "" << false;
    QTest::newRow("no file matches the pattern")
        << Mode::Folder << QStringList{"a.txt"} << "*.mp3" << noFiles << "" << false;
    QTest::newRow("folder removed meanwhile")
        << Mode::Folder << QStringList{"a.txt"} << "" << shortErrorText(ENOENT) << "" << true;
    // The path names the folder alone, which cannot be read as a file.
    QTest::newRow("link import without a selected file")
        << Mode::Links << QStringList{"a.txt"} << "" << shortErrorText(EISDIR) << "Laddar in filen..."
        << false;
}

void FilmappTest::okSavesTheFolderEvenWhenNothingIsAdded()
{
    QFETCH(Mode, mode);
    QFETCH(QStringList, files);
    QFETCH(QString, pattern);
    QFETCH(QString, message);
    QFETCH(QString, status);
    QFETCH(bool, folderGone);
    TestProgram p;
    QTemporaryDir folder;
    for (const QString& f : files)
        touch(folder.filePath(f));
    // Guards the last comparison: the file found at the end can only have been written during this
    // run.
    QVERIFY(!p.exists("filmapp.ini"));
    frmlänkar& w = p.start();
    QVERIFY(withWindow(w, mode, [&](frmfilmapp& f) {
        // Without filmapp.ini the window opens at the process's current folder.
        QCOMPARE(ui(f).Dir1->path(), QDir::currentPath());
        QCOMPARE(ui(f).File1->path(), QDir::currentPath());
        choose(f, folder.path());
        // Typing a pattern changes nothing by itself; the click on cmdfiltyp applies it to the
        // file list. An empty pattern leaves the window's initial one in force.
        if (!pattern.isEmpty()) {
            ui(f).txtfiltyp->setEditText(pattern);
            ui(f).cmdfiltyp->click();
        }
        // Removed only after the window has opened the folder, so the window still holds a path
        // that no longer exists when OK is pressed.
        if (folderGone)
            QVERIFY(QDir(folder.path()).removeRecursively());
        QSignalSpy finished(&f, &QDialog::finished);
        // click() runs the whole handler before it returns, so the message, the cursor and the
        // mode can be compared right after it.
        ui(f).Command1->click();
        QCOMPARE(p.fakes.dialogs.texts(), QStringList{message});
        QCOMPARE(p.fakes.dialogs.boxes.first().icon, Dialogs::Icon::Warning);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // The window stays open, still in its mode.
        QCOMPARE(finished.count(), 0);
        QCOMPARE(w.model().importMode(), mode == Mode::Links);
        QCOMPARE(ui(f).lblinfo->text(), status);
    }));
    // The folder is remembered before the import is known to succeed: each row ends in a warning,
    // yet the path is stored, even that of the folder just removed.
    QCOMPARE(p.read("filmapp.ini"), cp(folder.path()) + "\r\n");
    QCOMPARE(p.read(kList), QByteArray());
}

void FilmappTest::restoresTheRememberedFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    // The path must be read as one whole line. A reader that split it at the comma would get a
    // path ending in "Län", which does not exist, and would fall back to the current folder.
    QTest::newRow("a comma in the path") << "Län, kar och sånt" << true;
    QTest::newRow("a folder that no longer exists") << "borta" << false;
}

void FilmappTest::restoresTheRememberedFolder()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    TestProgram p;
    QTemporaryDir parent;
    const QString folder = parent.filePath(name);
    if (exists) {
        QVERIFY(QDir().mkdir(folder));
        touch(folder + "/fil.txt");
    }
    p.write("filmapp.ini", cp(folder) + "\r\n");
    frmlänkar& w = p.start();
    // A remembered folder that has gone is passed over without an error: both lists then start in
    // the process's current folder.
    const QString expected = exists ? folder : QDir::currentPath();
    QVERIFY(withWindow(w, Mode::Folder, [&](frmfilmapp& f) {
        QCOMPARE(ui(f).Dir1->path(), expected);
        QCOMPARE(ui(f).File1->path(), expected);
        if (exists)
            QCOMPARE(ui(f).File1->items(), QStringList{"fil.txt"});
    }));
}

void FilmappTest::fileListFollowsFolderAndDrive()
{
    TestProgram p;
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("under"));
    touch(folder.filePath("under/fil.txt"));
    frmlänkar& w = p.start();
    QVERIFY(withWindow(w, Mode::Links, [&](frmfilmapp& f) {
        choose(f, folder.path());
        // Opening a sub-folder by a double click moves the file list with it.
        const int under = int(ui(f).Dir1->items().indexOf(QRegularExpression(" *under")));
        // The pattern has to match a whole item and allows leading spaces, because sub-folders are
        // listed indented. -1 would mean that the folder is not listed.
        QVERIFY(under >= 0);
        ui(f).Dir1->setListIndex(under);
        // Selecting a folder does not open it: the file list stays on the parent until the double
        // click, which is called directly in the next step.
        QCOMPARE(ui(f).File1->path(), folder.path());
        ui(f).Dir1->onDoubleClick();
        QCOMPARE(ui(f).Dir1->path(), folder.filePath("under"));
        QCOMPARE(ui(f).File1->path(), folder.filePath("under"));
        QCOMPARE(ui(f).File1->items(), QStringList{"fil.txt"});

        // Choosing a drive opens its folder in both lists.
        const QString root = QDir::rootPath();
        // Setting the drive and announcing the change are separate steps here, so onChange() must
        // follow for the folder list to move.
        ui(f).Drive1->setDrive(root);
        ui(f).Drive1->onChange();
        // The expected folder is the one the drive control reports for this root, which need not
        // be the root itself.
        QCOMPARE(ui(f).Dir1->path(), ui(f).Drive1->currentFolderOf(root));
        QCOMPARE(ui(f).File1->path(), ui(f).Dir1->path());
    }));
}

void FilmappTest::tabReachesWhatShows_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("folder mode") << Mode::Folder;
    QTest::newRow("link-import mode") << Mode::Links;
}

// Tab follows the visible layout and passes by what lies outside the window: the file
// list in folder mode, the candidate list and "rensa" always.
void FilmappTest::tabReachesWhatShows()
{
    QFETCH(Mode, mode);
    TestProgram p;
    frmlänkar& w = p.start();
    QVERIFY(withWindow(w, mode, [&](frmfilmapp& f) {
        // Key presses go to the application's focus widget, which exists only in an active window;
        // without this wait focusWidget() could be null.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QList<QWidget*> expected{ui(f).Dir1,     ui(f).Drive1,   ui(f).txtfiltyp, ui(f).cmdfiltyp,
                                 ui(f).Command4, ui(f).Command1, ui(f).Command2};
        if (mode == Mode::Links)
            expected << ui(f).File1;
        // The start closes the circle, so the last Tab must come back to it. That makes seven key
        // presses in folder mode and eight in link mode, where the file list is the last stop
        // before the start.
        expected << ui(f).Dir1;
        ui(f).Dir1->setFocus();
        for (qsizetype i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            // A control made of several widgets may hand the focus to an inner one, so a
            // descendant of the expected widget counts as well.
            QVERIFY2(focus == expected[i] || expected[i]->isAncestorOf(focus),
                     qPrintable(QStringLiteral("step %1: %2").arg(i).arg(focus->metaObject()->className())));
        }
    }));
}

void FilmappTest::addsTheFilesOfAFolder_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QStringList>("added");

    // In the order the files are added, which ignores case: B.txt comes before brev.doc. A pattern
    // that is typed but not applied leaves the initial *.* in force, so it gives this full list.
    const QStringList all{"a.txt", "B.txt", "brev.doc", "c.TXT", "sida.htm", "sida2.html"};
    QTest::newRow("*.txt applied") << "*.txt" << true << QStringList{"a.txt", "B.txt", "c.TXT"};
    QTest::newRow("*.txt typed, not applied") << "*.txt" << false << all;
    QTest::newRow("*.htm;*.html applied") << "*.htm;*.html" << true << QStringList{"sida.htm", "sida2.html"};
    QTest::newRow("*.htm;*.html typed, not applied") << "*.htm;*.html" << false << all;
}

void FilmappTest::addsTheFilesOfAFolder()
{
    QFETCH(QString, pattern);
    QFETCH(bool, applied);
    QFETCH(QStringList, added);
    TestProgram p;
    QTemporaryDir folder;
    for (const QString f : {"a.txt", "B.txt", "brev.doc", "c.TXT", "sida.htm", "sida2.html", ".dold.txt"})
        touch(folder.filePath(f));
    // Both this folder and the hidden .dold.txt match *.txt, yet neither appears in the expected
    // results: only visible, ordinary files are added.
    QVERIFY(QDir(folder.path()).mkdir("mapp.txt"));
    frmlänkar& w = p.start();
    QVERIFY(withWindow(w, Mode::Folder, [&](frmfilmapp& f) {
        choose(f, folder.path());
        ui(f).txtfiltyp->setEditText(pattern);
        if (applied)
            ui(f).cmdfiltyp->click();
        QSignalSpy finished(&f, &QDialog::finished);
        ui(f).Command1->click();
        QCOMPARE(finished.count(), 1);
    }));
    QStringList lines;
    // Each file gives two lines, its bare name as the description and its full path as the link.
    for (const QString& name : added)
        lines << name << folder.path() + "/" + name;
    QCOMPARE(p.read(kList), TestProgram::listBytes(lines));
    QCOMPARE(ui(w).List1->items(), sortedIgnoringCase(added));
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
    QCOMPARE(p.read("filmapp.ini"), cp(folder.path()) + "\r\n");
}

void FilmappTest::folderImportReportsEachRefusedFile()
{
    TestProgram p;
    QTemporaryDir folder;
    // Needs a file system that tells upper from lower case; elsewhere the first two names would be
    // one file and no duplicate would arise.
    for (const QString f : {"Brev.txt", "brev.txt", "c.txt"})
        touch(folder.filePath(f));
    frmlänkar& w = p.start();
    bool busyAtMessage = false;
    // Runs at the moment a message is raised. The cursor has to be looked at here, since it is
    // back to normal once the import ends; overrideCursor() is null when none is set, hence the
    // first half of the test.
    p.fakes.dialogs.onBox = [&](const FakeDialogs::Box&) {
        busyAtMessage =
            QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    QVERIFY(withWindow(w, Mode::Folder, [&](frmfilmapp& f) {
        choose(f, folder.path());
        ui(f).Command1->click();
    }));
    // A name that differs from another only in case is the add routine's duplicate;
    // outside link import it says so, and the import goes on.
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{"''brev.txt'' finns redan i listan!"});
    QVERIFY(busyAtMessage);
    QCOMPARE(
        p.read(kList),
        TestProgram::listBytes({"Brev.txt", folder.path() + "/Brev.txt", "c.txt", folder.path() + "/c.txt"}));
}

void FilmappTest::rootFolderLinksHaveOneSeparator()
{
    TestProgram p;
    frmlänkar& w = p.start();
    QStringList names;
    QVERIFY(withWindow(w, Mode::Folder, [&](frmfilmapp& f) {
        choose(f, QDir::rootPath());
        // The root folder's content depends on the machine, so the names the window lists are kept
        // and the expected entries are built from them afterwards.
        names = ui(f).File1->items();
        if (!names.isEmpty())
            ui(f).Command1->click();
        else
            ui(f).Command2->click();
    }));
    // Skipping has to wait until here: QSKIP returns from the function it stands in, and inside
    // the lambda it would leave only the lambda.
    if (names.isEmpty())
        QSKIP("the root folder holds no visible file here");
    QStringList lines;
    // On Unix rootPath() is "/" and already ends in the separator, so a file x must give "/x";
    // joining with another "/" would give "//x".
    for (const QString& name : names)
        lines << name << QDir::rootPath() + name;
    QCOMPARE(p.read(kList), TestProgram::listBytes(lines));
}

void FilmappTest::importsTheLinksOfAWholeFile()
{
    TestProgram p;
    frmlänkar& w = p.start();
    QVERIFY(withWindow(w, Mode::Links, [&](frmfilmapp& f) {
        choose(f, fixtures(), "links.html");
        QSignalSpy finished(&f, &QDialog::finished);
        ui(f).Command1->click();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(ui(f).lblinfo->text(), QStringLiteral("Klar"));
    }));
    // Anchors closed by a double quote; a span cut back before a relative link, before a
    // space, and from ".htm" to a later ".html"; upper-case protocols and extensions,
    // https and ftp never start a span; the repeated link is skipped without a word.
    const QStringList links{"http://www.exempel.se/så/",        "http://www.exempel.se/nyheter.html",
                            "http://www.exempel.se/om",         "http://www.exempel.se/BILD.HTML",
                            "http://www.exempel.se/gammal.htm", "http://www.exempel.se/sist.htm"};
    // The file holds the links in the order they were found, the list box in sorted order, so the
    // two need different expectations.
    QCOMPARE(p.read(kList), entriesOf(links));
    QCOMPARE(ui(w).List1->items(), sortedIgnoringCase(links));
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
    QVERIFY(!w.model().importMode());
    QCOMPARE(p.read("filmapp.ini"), cp(fixtures()) + "\r\n");
}

void FilmappTest::statusTextsArePaintedAtOnce_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QStringList>("painted");
    QTest::addColumn<QString>("message");
    // Each row gives the stages the label must go through. A file that cannot be read gets no
    // further than the first text.
    QTest::newRow("import runs through") << "" << kStatusTexts << "";
    QTest::newRow("file gone") << "gone" << QStringList{kStatusTexts.first()} << shortErrorText(ENOENT);
    QTest::newRow("file too large") << "too large" << QStringList{kStatusTexts.first()}
                                    << shortErrorText(EFBIG);
}

void FilmappTest::statusTextsArePaintedAtOnce()
{
    QFETCH(QString, problem);
    QFETCH(QStringList, painted);
    QFETCH(QString, message);
    TestProgram p;
    QTemporaryDir folder;
    // Works on a copy, because spoil() deletes or stretches the file and the fixture must stay
    // whole for the other rows and tests.
    QVERIFY(QFile::copy(fixtures() + "/links.html", folder.filePath("links.html")));
    frmlänkar& w = p.start();
    QVERIFY(withWindow(w, Mode::Links, [&](frmfilmapp& f) {
        choose(f, folder.path(), "links.html");
        // Comes after choose(), which needs the file in the list: the file goes bad between being
        // selected and being read.
        spoil(folder.filePath("links.html"), problem);
        // A window that is not exposed gets no paint events, and the record would stay empty. The
        // recorder is made only after this, so paints from before the exposure are not counted.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        PaintRecorder recorder(ui(f).lblinfo);
        f.länkimport();
        // Compared with no return to the event loop after the import. A label that merely
        // scheduled its repaint would be missing here, since Qt merges such updates and delivers
        // them later.
        QCOMPARE(recorder.painted, painted);
        if (!message.isEmpty()) {
            // The window stays open with the stage it stopped at.
            QCOMPARE(p.fakes.dialogs.texts(), QStringList{message});
            QCOMPARE(ui(f).lblinfo->text(), painted.last());
            QVERIFY(w.model().importMode());
        }
    }));
}

void FilmappTest::importsLineByLine()
{
    TestProgram p;
    frmlänkar& w = p.start();
    QVERIFY(withWindow(w, Mode::Links, [&](frmfilmapp& f) {
        choose(f, fixtures(), "lines.txt");
        QSignalSpy finished(&f, &QDialog::finished);
        // Unlike the whole-file import, this one leaves the window open and the status label
        // empty, which is why the button can be pressed twice in a row.
        ui(f).Command4->click();
        // A second run in import mode adds nothing and says so without complaint.
        ui(f).Command4->click();
        QCOMPARE(finished.count(), 0);
        QCOMPARE(ui(f).lblinfo->text(), QString());
    }));
    const QStringList links{"http://www.exempel.se/nyheter.html", "https://www.Exempel.se/Konto/Sida.ASPX",
                            "ftp://ftp.exempel.se/pub/program/", "http://", "HTTP://WWW.STOR.SE/INDEX.HTM",
                            // a lone LF ends a line: the link's line has no page
                            "http://www.exempel.se/bilder/", "http://www.exempel.se/sista.php"};
    QCOMPARE(p.read(kList), entriesOf(links));
    // The inner parentheses keep the comma between the braces from being taken as one between
    // macro arguments.
    QCOMPARE(p.fakes.dialogs.texts(), (QStringList{"klar", "klar"}));
    // The last link was a skipped duplicate: the fields keep it, and show it.
    QCOMPARE(ui(w).txtlänk->text(), QStringLiteral("http://www.exempel.se/sista.php"));
    QCOMPARE(ui(w).txtlänk->displayText(), ui(w).txtlänk->text());
    QCOMPARE(ui(w).txtbeskrivning->displayText(), ui(w).txtbeskrivning->text());
    // as_const keeps the loop from detaching the shared container. An icon of None on both boxes
    // tells the plain "klar" from a warning.
    for (const FakeDialogs::Box& b : std::as_const(p.fakes.dialogs.boxes))
        QCOMPARE(b.icon, Dialogs::Icon::None);
}

// A text file of this system, one link a line ending in LF alone: one entry per line.
void FilmappTest::lineByLineImportEndsLinesAtLF()
{
    TestProgram p;
    QTemporaryDir folder;
    QStringList links;
    QByteArray file;
    for (int i = 0; i < 300; ++i) {
        // Every link is different, so none can be dropped as a duplicate. The words before it,
        // such as "Sida 7: ", must not end up in the entry.
        links << QStringLiteral("http://www.exempel.se/sida%1.html").arg(i);
        file += "Sida " + QByteArray::number(i) + ": " + links.last().toLatin1() + '\n';
    }
    QFile out(folder.filePath("lankar.txt"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    // Closing writes out what QFile still buffers; the import opens the file by itself and would
    // otherwise miss the end.
    out.close();
    frmlänkar& w = p.start();
    QVERIFY(withWindow(w, Mode::Links, [&](frmfilmapp& f) {
        choose(f, folder.path(), "lankar.txt");
        ui(f).Command4->click();
    }));
    QCOMPARE(p.read(kList), entriesOf(links));
    QCOMPARE(ui(w).List1->count(), 300);
}

void FilmappTest::lineByLineImportNeedsAReadableFile_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("selectFile");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Dialogs::Icon>("icon");

    // Having no file selected counts as a hint and is shown without an icon; a selected file that
    // cannot be read is a warning with the system's error text.
    const QString mark = QStringLiteral("Du måste markera en fil i fillistan!");
    QTest::newRow("folder mode") << Mode::Folder << false << "" << mark << Dialogs::Icon::None;
    QTest::newRow("no file selected") << Mode::Links << false << "" << mark << Dialogs::Icon::None;
    QTest::newRow("file gone") << Mode::Links << true << "gone" << shortErrorText(ENOENT)
                               << Dialogs::Icon::Warning;
    QTest::newRow("file too large") << Mode::Links << true << "too large" << shortErrorText(EFBIG)
                                    << Dialogs::Icon::Warning;
}

void FilmappTest::lineByLineImportNeedsAReadableFile()
{
    QFETCH(Mode, mode);
    QFETCH(bool, selectFile);
    QFETCH(QString, problem);
    QFETCH(QString, message);
    QFETCH(Dialogs::Icon, icon);
    TestProgram p;
    QTemporaryDir folder;
    QVERIFY(QFile::copy(fixtures() + "/lines.txt", folder.filePath("lines.txt")));
    frmlänkar& w = p.start();
    QVERIFY(withWindow(w, mode, [&](frmfilmapp& f) {
        // An empty name makes choose() open the folder without selecting anything.
        choose(f, folder.path(), selectFile ? QStringLiteral("lines.txt") : QString());
        spoil(folder.filePath("lines.txt"), problem);
        ui(f).Command4->click();
    }));
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{message});
    QCOMPARE(p.fakes.dialogs.boxes.first().icon, icon);
    // Whatever the reason for stopping, no entry may have been added by then.
    QCOMPARE(p.read(kList), QByteArray());
}

// The class is defined in this source file, so the moc output has to be included below it; without
// that its slots and meta-object would be undefined.
QTEST_MAIN(FilmappTest)
#include "tst_filmapp.moc"

// The browse panel: picking a file or a folder from the disks into the link field.
#include "store/names.h"
#include "support/controls.h"
#include "support/program.h"

#include <QtTest>

namespace {

// A small "disk": report.txt, a hidden file and folder, and a sub-folder with a file.
// The process's current folder is put there, so the panel opens at it.
struct Panel {
    // Members are destroyed in reverse order, so the folder on disk is removed after the program
    // object that works in it.
    QTemporaryDir disk;
    QString root;
    TestProgram p;
    // A pointer, because the window can be started only after the constructor body has built the
    // files and set the current folder.
    frmlänkar* w = nullptr;

    Panel()
    {
        // The temporary path may contain a symbolic link, while the current folder is reported
        // with links resolved. Without the canonical form the path comparisons in the tests would
        // fail on such systems.
        root = QFileInfo(disk.path()).canonicalFilePath();
        for (const char* file : {"report.txt", ".dold.txt", "sub/inner.txt", ".dolda/x.txt"}) {
            const QString path = root + QLatin1Char('/') + QLatin1String(file);
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            // A failed check macro would merely leave the constructor and let the test run on with
            // half a disk, so the process is stopped instead.
            if (!f.open(QIODevice::WriteOnly))
                qFatal("cannot write %s", qPrintable(path));
        }
        // Must come before the start and before the panel is opened, as the panel takes its first
        // folder from here.
        QDir::setCurrent(root);
        w = &p.start();
        // The home folder counts as a drive of its own beside "/", so the drive is set to the one
        // that holds the temporary folder.
        ui(*w).Drive1->setDrive(ui(*w).Drive1->driveOf(root));
    }

    void open() { QTest::mouseClick(ui(*w).Command2, Qt::LeftButton); }
    // Command3 is the panel's OK button. Its cancel button is Command4, which the tests click
    // directly.
    void ok() { QTest::mouseClick(ui(*w).Command3, Qt::LeftButton); }
    // 0 file mode, 1 folder mode.
    // A click on the button's circle, wherever its caption ends.
    void mode(int index)
    {
        QRadioButton* b = ui(*w).optfilmapp[index];
        // Without a position the click would land in the middle of the widget. On a wide button
        // that can be to the right of the caption, where a radio button does not react.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    // A name that is not in the list gives -1, which clears the selection instead of failing here.
    void selectFile(const QString& name) { ui(*w).File1->setListIndex(ui(*w).File1->items().indexOf(name)); }
    // Row of the first folder with this name, or -1 if there is none. Rows are compared without
    // surrounding blanks, so a caller gives the bare name at whatever level the folder stands.
    int dirIndex(const QString& name) const
    {
        const QStringList items = ui(*w).Dir1->items();
        for (int i = 0; i < items.size(); ++i)
            if (items[i].trimmed() == name)
                return i;
        return -1;
    }
    // Opens a folder of the directory list as a double click does.
    void openFolder(int index)
    {
        // The row is highlighted first, since onDoubleClick is given no row of its own.
        ui(*w).Dir1->setListIndex(index);
        ui(*w).Dir1->onDoubleClick();
    }
    QStringList texts() const { return p.fakes.dialogs.texts(); }
};

// The two texts differ in the last word only: this one belongs to OK, the next to the button that
// tries a file.
const QString kChooseFileToSave = QStringLiteral("Du måste markera en fil i fillistan för att spara.");
const QString kChooseFileToTry = QStringLiteral("Du måste markera en fil i fillistan för att provköra.");

} // namespace

class BrowseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { startFolder_ = QDir::currentPath(); }
    // Runs after each test function and each data row, when the Panel is gone. The current folder
    // belongs to the whole process and would otherwise still point at the deleted temporary
    // folder.
    void cleanup() { QDir::setCurrent(startFolder_); }

    void openingCoversWindowAtCurrentFolder();
    void okTakesChoice_data();
    void okTakesChoice();
    void okAsksForFileUntilOneIsSelected();
    void switchingModes();
    void cancelKeepsLinkAndReopeningResetsFolder();
    void reopeningReadsFilesAgain();
    void tryFile();
    void choosingDriveOpensIt();
    void homeDriveListsFoldersFromHomeDown();
    void escapeClosesTheDriveListOnly_data();
    void escapeClosesTheDriveListOnly();
    void tabStaysOnThePanel();

private:
    QString startFolder_;
};

void BrowseTest::openingCoversWindowAtCurrentFolder()
{
    Panel t;
    frmlänkar& w = *t.w;
    // isHidden() is asked instead of isVisible() because the window itself is not shown in this
    // test, and isVisible() would be false for its children in both states.
    QVERIFY(ui(w).frame_bläddra->isHidden());
    t.open();
    QVERIFY(!ui(w).frame_bläddra->isHidden());
    QCOMPARE(ui(w).frame_bläddra->pos(), QPoint(0, 0));
    // Siblings are painted in the order of children(), so the last one lies on top and covers the
    // rest.
    QCOMPARE(w.centralWidget()->children().last(), static_cast<QObject*>(ui(w).frame_bläddra));
    QCOMPARE(ui(w).Dir1->path(), t.root);
    QCOMPARE(ui(w).File1->items(), QStringList{"report.txt"});
    QVERIFY(t.dirIndex("sub") >= 0);
    QCOMPARE(t.dirIndex(".dolda"), -1);
    QVERIFY(ui(w).optfilmapp[0]->isChecked());
    QCOMPARE(ui(w).lblnamn->text(), QStringLiteral("Vald fil:"));
    QCOMPARE(ui(w).lblfilmapp->text(), QString());
}

void BrowseTest::okTakesChoice_data()
{
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("openFolder"); // "" stays at the start folder, "/" the root
    QTest::addColumn<QString>("file");
    // A chosen folder ends in a slash and a chosen file does not. The root is the special case: it
    // stays "/" and must not become "//".
    QTest::addColumn<QString>("expected"); // "@" stands for the start folder
    QTest::newRow("file") << false << ""
                          << "report.txt"
                          << "@/report.txt";
    QTest::newRow("file in sub-folder") << false << "sub"
                                        << "inner.txt"
                                        << "@/sub/inner.txt";
    QTest::newRow("folder") << true << ""
                            << ""
                            << "@/";
    QTest::newRow("sub-folder") << true << "sub"
                                << ""
                                << "@/sub/";
    QTest::newRow("root folder") << true << "/"
                                 << ""
                                 << "/";
}

void BrowseTest::okTakesChoice()
{
    QFETCH(bool, folder);
    QFETCH(QString, openFolder);
    QFETCH(QString, file);
    QFETCH(QString, expected);
    Panel t;
    frmlänkar& w = *t.w;
    // With the start folder /tmp/a, "@/sub/" becomes "/tmp/a/sub/".
    expected.replace(QLatin1Char('@'), t.root);
    ui(w).txtbeskrivning->setText(QStringLiteral("beskrivning"));
    ui(w).txtlänk->setText(QStringLiteral("www.förut.se"));
    t.open();
    if (folder)
        t.mode(1);
    if (!openFolder.isEmpty()) {
        // Row 0 is the top of the drive; the folders on the way down to the open one follow it.
        t.openFolder(openFolder == "/" ? 0 : t.dirIndex(openFolder));
        QCOMPARE(ui(w).Dir1->path(), openFolder == "/" ? QStringLiteral("/") : t.root + '/' + openFolder);
    }
    if (folder) {
        // In folder mode the label shows the full path, in file mode the bare file name. The link
        // field gets the full path in both.
        QCOMPARE(ui(w).lblfilmapp->text(), ui(w).Dir1->path());
    } else {
        t.selectFile(file);
        QCOMPARE(ui(w).lblfilmapp->text(), file);
    }

    t.ok();
    QCOMPARE(ui(w).txtlänk->text(), expected);
    QVERIFY(ui(w).frame_bläddra->isHidden());
    QCOMPARE(ui(w).txtbeskrivning->text(), QStringLiteral("beskrivning"));
    QVERIFY(t.texts().isEmpty());
}

void BrowseTest::okAsksForFileUntilOneIsSelected()
{
    Panel t;
    frmlänkar& w = *t.w;
    ui(w).txtlänk->setText(QStringLiteral("www.förut.se"));
    t.open();
    t.ok();
    QCOMPARE(t.texts(), QStringList{kChooseFileToSave});
    QCOMPARE(t.p.fakes.dialogs.boxes[0].title, QStringLiteral("Lomvirexta"));
    QVERIFY(!ui(w).frame_bläddra->isHidden());
    QCOMPARE(ui(w).txtlänk->text(), QStringLiteral("www.förut.se"));

    // Opening another folder by a real double click drops the file selection.
    t.selectFile("report.txt");
    w.show();
    // The list must be laid out on screen before visualRect() gives a place that real mouse events
    // can hit.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect item = ui(w).Dir1->visualRect(ui(w).Dir1->model()->index(t.dirIndex("sub"), 0));
    QTest::mouseClick(ui(w).Dir1->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(ui(w).Dir1->path(), t.root); // a single click only highlights
    QTest::mouseDClick(ui(w).Dir1->viewport(), Qt::LeftButton, {}, item.center());
    QCOMPARE(ui(w).Dir1->path(), t.root + "/sub");
    QCOMPARE(ui(w).File1->items(), QStringList{"inner.txt"});
    // An index of -1 means that no file is selected, so OK has to ask again although a file was
    // selected in the folder before.
    QCOMPARE(ui(w).File1->listIndex(), -1);
    QCOMPARE(ui(w).lblfilmapp->text(), QString());
    // The first message is dropped, so that the comparison below sees only what the second OK
    // brings.
    t.p.fakes.dialogs.clear();
    t.ok();
    QCOMPARE(t.texts(), QStringList{kChooseFileToSave});
    QCOMPARE(ui(w).txtlänk->text(), QStringLiteral("www.förut.se"));
}

void BrowseTest::switchingModes()
{
    Panel t;
    frmlänkar& w = *t.w;
    t.open();
    t.selectFile("report.txt");
    const int fileModeHeight = ui(w).Dir1->height();
    const int fileListHeight = ui(w).File1->height();
    QCOMPARE(fileModeHeight, twips(1665));

    // Choosing folder mode a second time while it is on changes nothing.
    for (int i = 0; i < 2; ++i) {
        t.mode(1);
        QVERIFY(ui(w).optfilmapp[1]->isChecked());
        QVERIFY(ui(w).File1->isHidden());
        QVERIFY(ui(w).cmdprovkörfil->isHidden());
        QVERIFY(!ui(w).Framemapp->isHidden());
        // The directory list takes over the height of the hidden file list. The height is compared
        // with values read before the switch, so a second switch that added it again would show.
        QCOMPARE(ui(w).Dir1->height(), fileModeHeight + fileListHeight);
        QCOMPARE(ui(w).lblnamn->text(), QStringLiteral("Vald mapp:"));
        QCOMPARE(ui(w).lblfilmapp->text(), t.root);
    }

    t.mode(0);
    QVERIFY(ui(w).optfilmapp[0]->isChecked());
    QVERIFY(!ui(w).File1->isHidden());
    QVERIFY(!ui(w).cmdprovkörfil->isHidden());
    QVERIFY(ui(w).Framemapp->isHidden());
    QCOMPARE(ui(w).Dir1->height(), fileModeHeight);
    QCOMPARE(ui(w).lblnamn->text(), QStringLiteral("Vald fil:"));
    // The file list kept its selection while hidden, and the label goes back to it.
    QCOMPARE(ui(w).lblfilmapp->text(), QStringLiteral("report.txt"));
}

void BrowseTest::cancelKeepsLinkAndReopeningResetsFolder()
{
    Panel t;
    frmlänkar& w = *t.w;
    ui(w).txtlänk->setText(QStringLiteral("www.kvar.se"));
    t.open();
    t.mode(1);
    // Enter opens the highlighted folder as a double click does.
    ui(w).Dir1->setListIndex(t.dirIndex("sub"));
    QTest::keyClick(ui(w).Dir1, Qt::Key_Return);
    QCOMPARE(ui(w).Dir1->path(), t.root + "/sub");
    QCOMPARE(ui(w).lblfilmapp->text(), t.root + "/sub");

    // Cancel closes the panel without touching the link, even though a folder was open and shown
    // as chosen.
    QTest::mouseClick(ui(w).Command4, Qt::LeftButton);
    QVERIFY(ui(w).frame_bläddra->isHidden());
    QCOMPARE(ui(w).txtlänk->text(), QStringLiteral("www.kvar.se"));

    t.open();
    // The folder goes back to the process's current one, but the mode is remembered: the panel
    // reopens in folder mode.
    QCOMPARE(ui(w).Dir1->path(), t.root);
    QVERIFY(ui(w).optfilmapp[1]->isChecked());
    QVERIFY(ui(w).File1->isHidden());
    QCOMPARE(ui(w).lblfilmapp->text(), t.root);
    QVERIFY(t.texts().isEmpty());
}

void BrowseTest::reopeningReadsFilesAgain()
{
    Panel t;
    frmlänkar& w = *t.w;
    t.open();
    t.selectFile("report.txt");
    ui(w).Command4->click();
    // The file is created while the panel is closed, so it can only show up if opening the panel
    // reads the folder again.
    QFile added(t.root + "/ny.txt");
    QVERIFY(added.open(QIODevice::WriteOnly));
    added.close();

    t.open();
    QCOMPARE(ui(w).File1->items(), (QStringList{"ny.txt", "report.txt"}));
    // "report.txt" was row 0 and is now row 1. A selection kept by its number would have moved to
    // "ny.txt" unseen.
    QCOMPARE(ui(w).File1->listIndex(), -1);
    QCOMPARE(ui(w).lblfilmapp->text(), QString());
}

void BrowseTest::tryFile()
{
    Panel t;
    frmlänkar& w = *t.w;
    t.open();
    QTest::mouseClick(ui(w).cmdprovkörfil, Qt::LeftButton);
    QCOMPARE(t.texts(), QStringList{kChooseFileToTry});
    QVERIFY(t.p.fakes.shell.opened.isEmpty());

    t.selectFile("report.txt");
    QTest::mouseClick(ui(w).cmdprovkörfil, Qt::LeftButton);
    // The shell gets the full path, though the label shows the name only.
    QCOMPARE(t.p.fakes.shell.opened, QStringList{t.root + "/report.txt"});
    // Trying a file is no choice: the panel stays open and the link field stays empty.
    QVERIFY(!ui(w).frame_bläddra->isHidden());
    QCOMPARE(ui(w).txtlänk->text(), QString());
}

void BrowseTest::choosingDriveOpensIt()
{
    Panel t;
    frmlänkar& w = *t.w;
    const QStringList drives = [&] {
        QStringList all;
        for (int i = 0; i < ui(w).Drive1->count(); ++i)
            all.append(ui(w).Drive1->itemText(i));
        return all;
    }();
    QVERIFY(drives.contains(QDir::rootPath()));
    QVERIFY(drives.contains(QDir::homePath()));

    QString other;
    // Keeps the last drive that is not the current one; it stays empty when the home folder is the
    // root and there is no second drive.
    for (const QString& d : drives)
        if (d != ui(w).Drive1->drive())
            other = d;
    if (other.isEmpty())
        QSKIP("the home folder is the root here: only one drive");
    t.open();
    ui(w).Drive1->setDrive(other);
    QCOMPARE(ui(w).Dir1->path(), other);

    // The drive stays chosen for the next opening.
    ui(w).Command4->click();
    t.open();
    QCOMPARE(ui(w).Drive1->drive(), other);
    // On a drive other than the one with the current folder, reopening shows the top of that drive
    // and not the process's current folder.
    QCOMPARE(ui(w).Dir1->path(), other);
}

// The home folder is a drive of its own: its folder list starts there, not at "/", and
// the open folder is the one marked as open.
void BrowseTest::homeDriveListsFoldersFromHomeDown()
{
    const QString home = QDir::homePath();
    if (home == QDir::rootPath())
        QSKIP("the home folder is the root here");
    Panel t;
    frmlänkar& w = *t.w;
    t.open();
    ui(w).Drive1->setDrive(home);
    QCOMPARE(ui(w).Dir1->path(), home);
    QCOMPARE(ui(w).Dir1->folderAt(0), home);
    QCOMPARE(ui(w).Dir1->item(0), QDir::toNativeSeparators(home));
    QCOMPARE(ui(w).Dir1->openIndex(), 0);
    // With the home folder itself open, each row after the first is a folder directly inside it,
    // so nothing from above the home folder or from deeper levels is listed.
    for (int i = 1; i < ui(w).Dir1->count(); ++i)
        QCOMPARE(QFileInfo(ui(w).Dir1->folderAt(i)).absolutePath(), home);

    // A folder further in keeps the home folder at the top, one step per level.
    const QStringList subs = store::listDirs(home);
    // A home folder without sub-folders has nothing further to open; the checks above still count.
    if (subs.isEmpty())
        return;
    // Row 1 is the first sub-folder, because row 0 is the home folder. Once open it keeps row 1,
    // one level down.
    t.openFolder(1);
    QCOMPARE(ui(w).Dir1->folderAt(0), home);
    QCOMPARE(ui(w).Dir1->openIndex(), 1);
    QCOMPARE(ui(w).Dir1->depthAt(1), 1);
    QCOMPARE(ui(w).Drive1->drive(), home);
}

// Esc in the open drive list closes that list; it is no Esc of the window, which would
// hide the whole window as the hidden "Minimera" button does.
void BrowseTest::escapeClosesTheDriveListOnly_data()
{
    // Which of the two windows gets the key depends on the desktop, so both ways are tried.
    QTest::addColumn<bool>("toPopupWindow");
    QTest::newRow("key to the drop-down's window") << true;
    QTest::newRow("key to the main window") << false;
}

void BrowseTest::escapeClosesTheDriveListOnly()
{
    Panel t;
    frmlänkar& w = *t.w;
    w.show();
    // Focus and shortcuts work only in an active window, so the test waits for that before it
    // opens the list.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    t.open();
    ui(w).Drive1->setFocus();
    ui(w).Drive1->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    QVERIFY(popup);
    // The key comes as the desktop sends it, to a window, and takes the way through
    // the window's shortcuts that every key takes.
    QFETCH(bool, toPopupWindow);
    QTest::keyClick(toPopupWindow ? popup->windowHandle() : w.windowHandle(), Qt::Key_Escape);
    // The list may close a little later than the key is sent, so the check is repeated until it
    // holds or times out.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // The window must not have been hidden, minimised or put in the tray, and the panel under the
    // list must still be open.
    QVERIFY(w.isVisible());
    QVERIFY(!w.isMinimized());
    QVERIFY(!t.p.fakes.tray.shown);
    QVERIFY(!ui(w).frame_bläddra->isHidden());
}

// While the panel covers the window, Tab goes round the panel's own controls only, so
// that nothing typed lands in a covered field; closed, Tab reaches the fields again.
void BrowseTest::tabStaysOnThePanel()
{
    Panel t;
    frmlänkar& w = *t.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    ui(w).txtbeskrivning->setText(QStringLiteral("Rapport"));
    t.open();
    // Opening the panel has to move the focus into it, or the first Tab would start from a covered
    // field.
    QVERIFY(ui(w).frame_bläddra->isAncestorOf(QApplication::focusWidget()));
    QSet<QWidget*> reached;
    for (int i = 0; i < 60; ++i) {
        // The key goes to whichever widget has the focus at that moment, so each step carries on
        // from the last.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        QVERIFY2(ui(w).frame_bläddra->isAncestorOf(f), qPrintable(f->metaObject()->className()));
        reached.insert(f);
    }
    // Focus stuck on one control would pass the loop above; reaching both the OK button and the
    // file list shows that Tab really moves.
    QVERIFY(reached.contains(ui(w).Command3));
    QVERIFY(reached.contains(ui(w).File1));
    // Typed wherever the round ended. The description, filled in before the panel opened, must not
    // receive it.
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QCOMPARE(ui(w).txtbeskrivning->text(), QStringLiteral("Rapport"));

    ui(w).Command4->click();
    // Emptied first, since Command3 from the first round would make the last check fail.
    reached.clear();
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    QVERIFY(reached.contains(ui(w).txtbeskrivning));
    QVERIFY(!reached.contains(ui(w).Command3));
}

// Focus, key and mouse tests need widgets, hence the macro that sets up a QApplication.
QTEST_MAIN(BrowseTest)
#include "tst_browse.moc"

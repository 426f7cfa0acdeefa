// What the user's clicks and keys reach in the main window: a list box keeps its
// selection whatever empty space is clicked, no command writes into a list that is not
// selected, and Tab follows the visible layout.
#include "store/listfile.h"
#include "support/controls.h"
#include "support/program.h"

#include <QDirIterator>
#include <QtTest>

namespace {

// Two folders, Arbete with the lists Jobb and Resor, Privat with Hem.
frmlänkar& startTwoFolders(TestProgram& p)
{
    p.write("Länkar/Arbete/Jobb.ini", TestProgram::listBytes({"j1", "l1", "j2", "l2"}));
    p.write("Länkar/Arbete/Resor.ini", TestProgram::listBytes({"r", "lr"}));
    p.write("Länkar/Privat/Hem.ini", TestProgram::listBytes({"h", "lh"}));
    return p.start();
}

// Every file under Länkar, hidden ones included, with its bytes.
QMap<QString, QByteArray> files(const TestProgram& p)
{
    QMap<QString, QByteArray> out;
    const QString root = p.path("Länkar");
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(root).relativeFilePath(path), p.read("Länkar/" + QDir(root).relativeFilePath(path)));
    }
    return out;
}

ListBox* box(frmlänkar& w, const QString& name)
{
    if (name == QLatin1String("combolista"))
        return ui(w).combolista;
    if (name == QLatin1String("combomapplista"))
        return ui(w).combomapplista;
    return ui(w).List1;
}

} // namespace

class FocusAndSelectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clicksKeepTheSelection_data();
    void clicksKeepTheSelection();
    void addAfterClickOnEmptySpaceGoesToTheList();
    void commandsRefuseWithoutAList_data();
    void commandsRefuseWithoutAList();
    void hiddenListFileIsNeverWritten();
    void tabFollowsTheLayout_data();
    void tabFollowsTheLayout();
};

void FocusAndSelectionTest::clicksKeepTheSelection_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("ctrlOnSelected");
    for (const char* name : {"combolista", "combomapplista", "List1"}) {
        QTest::addRow("%s, click below the items", name) << QString::fromLatin1(name) << false;
        QTest::addRow("%s, Ctrl-click on the selected item", name) << QString::fromLatin1(name) << true;
    }
}

void FocusAndSelectionTest::clicksKeepTheSelection()
{
    QFETCH(QString, list);
    QFETCH(bool, ctrlOnSelected);
    TestProgram p;
    frmlänkar& w = startTwoFolders(p);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ui(w).cmdmappar->click(); // the folder section open, so that its list takes clicks
    ui(w).List1->setListIndex(1);
    ListBox* b = box(w, list);
    const int selected = b->listIndex();
    QVERIFY(selected >= 0);
    const QString shownList = ui(w).combolista->text();
    const QStringList entries = ui(w).List1->items();

    const QRect last = b->visualRect(b->model()->index(b->count() - 1, 0));
    if (ctrlOnSelected) {
        const QRect item = b->visualRect(b->model()->index(selected, 0));
        QTest::mouseClick(b->viewport(), Qt::LeftButton, Qt::ControlModifier, item.center());
    } else {
        QVERIFY(last.bottom() + 10 < b->viewport()->height());
        QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, QPoint(5, last.bottom() + 10));
    }
    QCOMPARE(b->listIndex(), selected);
    QCOMPARE(ui(w).combolista->text(), shownList);
    QCOMPARE(ui(w).List1->items(), entries);
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

// The slip that lost entries: a click below the lists, then "Lägg till".
void FocusAndSelectionTest::addAfterClickOnEmptySpaceGoesToTheList()
{
    TestProgram p;
    frmlänkar& w = startTwoFolders(p);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(ui(w).combolista->viewport(), Qt::LeftButton, {},
                      QPoint(5, ui(w).combolista->viewport()->height() - 5));
    ui(w).txtbeskrivning->setText(QStringLiteral("Ny"));
    ui(w).txtlänk->setText(QStringLiteral("http://ny.se"));
    ui(w).cmdläggtill->click();
    QCOMPARE(p.read("Länkar/Arbete/Jobb.ini"),
             TestProgram::listBytes({"j1", "l1", "j2", "l2", "Ny", "http://ny.se"}));
    QVERIFY(!p.exists("Länkar/Arbete/.ini"));
    // Read again, the list still holds the entry.
    ui(w).combolista->setListIndex(ui(w).combolista->listIndex());
    QVERIFY(ui(w).List1->items().contains(QStringLiteral("Ny")));
}

// Should a list ever be unselected, every command that would write into it or read it
// says so and leaves the disk as it was.
void FocusAndSelectionTest::commandsRefuseWithoutAList_data()
{
    QTest::addColumn<QString>("command");
    for (const char* c : {"Lägg till", "Ta bort lista", "Hämta länkar från fil", "Lägg till hel mapp"})
        QTest::newRow(c) << QString::fromUtf8(c);
}

void FocusAndSelectionTest::commandsRefuseWithoutAList()
{
    QFETCH(QString, command);
    TestProgram p;
    frmlänkar& w = startTwoFolders(p);
    bool windowOpened = false;
    w.runModal = [&](QDialog&) { windowOpened = true; };
    const auto before = files(p);
    ui(w).combolista->setListIndex(-1);
    QVERIFY(ui(w).List1->items().isEmpty());
    ui(w).txtbeskrivning->setText(QStringLiteral("Ny"));
    ui(w).txtlänk->setText(QStringLiteral("http://ny.se"));
    if (command == QLatin1String("Lägg till"))
        ui(w).cmdläggtill->click();
    else if (command == QLatin1String("Ta bort lista"))
        ui(w).cmdtabortlista->click();
    else if (command == QLatin1String("Hämta länkar från fil"))
        ui(w).mnuimport_fil->trigger();
    else
        ui(w).mnufilmapp->trigger();
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{kChooseList});
    QCOMPARE(p.fakes.dialogs.boxes.first().icon, Dialogs::Icon::Warning);
    QVERIFY(!windowOpened);
    QCOMPARE(files(p), before);
    QCOMPARE(ui(w).combolista->count(), 2);
}

// The store itself refuses the hidden file an empty list name would make.
void FocusAndSelectionTest::hiddenListFileIsNeverWritten()
{
    QTemporaryDir dir;
    for (const QString name : {".ini", "", ".Hem.ini"}) {
        const store::Error err =
            store::appendEntryIn(dir.path(), name, QStringLiteral("a"), QStringLiteral("b"));
        QVERIFY2(err.failed(), qPrintable(name));
    }
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void FocusAndSelectionTest::tabFollowsTheLayout_data()
{
    QTest::addColumn<bool>("foldersOpen");
    QTest::newRow("folder section covered") << false;
    QTest::newRow("folder section open") << true;
}

// Tab goes down the left column, then the middle, then the right; covered folder
// controls are passed by.
void FocusAndSelectionTest::tabFollowsTheLayout()
{
    QFETCH(bool, foldersOpen);
    TestProgram p;
    frmlänkar& w = startTwoFolders(p);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (foldersOpen)
        ui(w).cmdmappar->click();
    QList<QWidget*> expected{ui(w).cmdnylista, ui(w).cmdtabortlista, ui(w).cmdändranamn, ui(w).combolista};
    if (foldersOpen)
        expected << ui(w).cmdnymapp << ui(w).cmdtabortmapp << ui(w).cmdändranamnmapp << ui(w).combomapplista;
    expected << ui(w).cmdmappar << ui(w).txtbeskrivning << ui(w).txtlänk << ui(w).Command2 << ui(w).List1
             << ui(w).txtsuperlänk << ui(w).cmdsuperlänk << ui(w).Command1 << ui(w).cmdläggtill
             << ui(w).cmdredigera << ui(w).cmdtabort << ui(w).cmdöppna << ui(w).chkklippbok
             << ui(w).cmdavsluta << ui(w).cmdhelp << ui(w).Command6 << ui(w).cmdnylista;
    ui(w).cmdnylista->setFocus();
    for (qsizetype i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == expected[i], qPrintable(QStringLiteral("step %1").arg(i)));
    }
}

QTEST_MAIN(FocusAndSelectionTest)
#include "tst_focusandselection.moc"

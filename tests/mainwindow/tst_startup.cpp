// Start-up in a program folder, the loading of folders, lists and entries, and the
// orderly exit.
#include "support/controls.h"
#include "support/program.h"

#include <QMenuBar>
#include <QtTest>

// Starts the program in a folder prepared by the test and compares its window, its files and the
// recorded dialogs with what is expected. Files that the start should find are written before
// start(), which reads them, and which leaves the window hidden until a test shows it. Some tests
// then change the folder or select another row, since a selection is what loads a list. The last
// two tests close the window, once shown and once hidden, and look at what the exit wrote and
// deleted.
class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartInEmptyFolder();
    void windowStartsWithTheFolderSectionCovered();
    void migratesOldListFilesOnce();
    void oldListBesideANewOneIsLeftAlone();
    void trayOptionComesFromSetupIni_data();
    void trayOptionComesFromSetupIni();
    void foldersAndListsAreListedInOrder();
    void entriesAreSortedSwedishStyleIgnoringCase();
    void listDeletedBehindTheProgramsBack();
    void unreadableListShowsEmptyAndWritesNothing();
    void closeBoxRunsTheOrderlyExit();
    void closingAHiddenWindowDoesNotExit();
};

void StartupTest::firstStartInEmptyFolder()
{
    TestProgram p;
    frmlänkar& w = p.start();
    // An empty folder ends up with one folder, one list in it and no entries, both selected at row
    // 0 and without a message.
    QCOMPARE(p.read("Länkar/Standard/Standard-lista.ini"), QByteArray());
    QCOMPARE(ui(w).combomapplista->items(), QStringList{"Standard"});
    QCOMPARE(ui(w).combomapplista->listIndex(), 0);
    QCOMPARE(ui(w).combolista->items(), QStringList{"Standard-lista"});
    QCOMPARE(ui(w).combolista->listIndex(), 0);
    QCOMPARE(w.model().currentFolderPath(), p.path("Länkar/Standard/"));
    QCOMPARE(ui(w).List1->count(), 0);
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
    // With no setup.ini at all the option starts unchecked, unlike the empty file in
    // trayOptionComesFromSetupIni, which leaves it checked.
    QVERIFY(!ui(w).mnusetup_minimeratray->isChecked());
    QCOMPARE(p.fakes.tray.toolTip, QStringLiteral("Lomvirexta"));
    QVERIFY(!p.fakes.tray.shown);
    w.avsluta();
    // The exit writes the state of the menu item, so the unchecked option becomes the word False
    // and a line end.
    QCOMPARE(p.read("setup.ini"), QByteArray("False\r\n"));
    QVERIFY(w.exited());
}

void StartupTest::windowStartsWithTheFolderSectionCovered()
{
    TestProgram p;
    frmlänkar& w = p.start();
    QCOMPARE(ui(w).combolista->height(), twips(4545));
    QCOMPARE(ui(w).cmdmappar->text(), QStringLiteral("+"));
    // Being covered is not enough: an enabled control under the list could still take the keyboard
    // focus.
    for (QWidget* c :
         {static_cast<QWidget*>(ui(w).cmdnymapp), static_cast<QWidget*>(ui(w).cmdtabortmapp),
          static_cast<QWidget*>(ui(w).cmdändranamnmapp), static_cast<QWidget*>(ui(w).combomapplista)})
        QVERIFY(!c->isEnabled());
    // The tray pop-up menu never appears in the menu bar.
    QStringList menus;
    for (QAction* a : w.menuBar()->actions())
        menus << a->text();
    // The whole list is compared in order, so an extra menu fails the test as surely as a missing
    // one.
    QCOMPARE(menus, (QStringList{"Meny", "&Redigera", "Borttaget", "Inställningar", "Hjälp"}));
    QVERIFY(!ui(w).mnubackup->isVisible());
    QVERIFY(!ui(w).mnuklippklistra[3]->isEnabled());
    QCOMPARE(ui(w).mnuklippklistra[0]->shortcut(), QKeySequence(Qt::Key_F7));
    QCOMPARE(ui(w).mnuklippklistra[5]->shortcut(), QKeySequence(Qt::Key_F3));
    QCOMPARE(ui(w).mnuhjälpfil->shortcut(), QKeySequence(Qt::Key_F1));
    // isHidden() asks for the control's own flag. isVisible() would be false for everything here,
    // as the window itself has not been shown.
    QVERIFY(ui(w).frame_bläddra->isHidden());
    QVERIFY(ui(w).cmdstäng->isHidden());
    QVERIFY(ui(w).cmdöppna->font().bold());
    QCOMPARE(w.centralWidget()->size(), QSize(twips(8040), twips(5790)));
}

void StartupTest::migratesOldListFilesOnce()
{
    TestProgram p;
    const QByteArray hem = TestProgram::listBytes({"Hem", "www.hem.se"});
    p.write("Hem.lnk", hem);
    // The capitals in the extension matter: both spellings have to be found and moved.
    p.write("Jobb.LNK", TestProgram::listBytes({"Jobb", "www.jobb.se"}));
    frmlänkar& w = p.start();
    // One message covers the whole move, however many files there were; here there are two.
    QCOMPARE(p.fakes.dialogs.boxes.size(), 1);
    QCOMPARE(p.fakes.dialogs.boxes[0].icon, Dialogs::Icon::Information);
    QCOMPARE(p.fakes.dialogs.boxes[0].title, QStringLiteral("Lomvirexta"));
    QVERIFY(p.fakes.dialogs.boxes[0].text.startsWith("Programmet är ombyggt en smula"));
    QVERIFY(p.fakes.dialogs.boxes[0].text.endsWith("undermappen \\Länkar\\Standard."));
    QVERIFY(!p.exists("Hem.lnk"));
    QVERIFY(!p.exists("Jobb.LNK"));
    // Selecting Standard (the first folder) turned them into lists.
    QCOMPARE(p.read("Länkar/Standard/Hem.ini"), hem);
    QVERIFY(!p.exists("Länkar/Standard/Hem.lnk"));
    QCOMPARE(ui(w).combolista->items(), (QStringList{"Hem", "Jobb"}));
    QCOMPARE(ui(w).List1->items(), QStringList{"Hem"});

    // The next start finds nothing to move and says nothing.
    p.fakes.dialogs.clear();
    // A second start in the same folder. The recorded boxes were cleared first, or the message of
    // the first start would still be counted.
    p.start();
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

void StartupTest::oldListBesideANewOneIsLeftAlone()
{
    TestProgram p;
    p.write("Länkar/Mapp/Hem.lnk", TestProgram::listBytes({"gammal", "x"}));
    p.write("Länkar/Mapp/Hem.ini", TestProgram::listBytes({"ny", "y"}));
    frmlänkar& w = p.start();
    // Renaming Hem.lnk to Hem.ini would overwrite the newer list, so the old file stays where it
    // is and the entry shown is the one from the .ini file.
    QVERIFY(p.exists("Länkar/Mapp/Hem.lnk"));
    QCOMPARE(ui(w).combolista->items(), QStringList{"Hem"});
    QCOMPARE(ui(w).List1->items(), QStringList{"ny"});
}

void StartupTest::trayOptionComesFromSetupIni_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("checked");
    QTest::newRow("empty keeps the initial check") << QByteArray() << true;
    QTest::newRow("False") << QByteArray("False\r\n") << false;
    QTest::newRow("True") << QByteArray("True\r\n") << true;
}

void StartupTest::trayOptionComesFromSetupIni()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, checked);
    TestProgram p;
    // Written before start(), because the option is read while the program starts.
    p.write("setup.ini", content);
    QCOMPARE(ui(p.start()).mnusetup_minimeratray->isChecked(), checked);
}

void StartupTest::foldersAndListsAreListedInOrder()
{
    TestProgram p;
    p.write("Länkar/Resor/Tips.ini", "");
    p.write("Länkar/resor2/Jobb.ini", "");
    p.write("Länkar/Arbete/Zeta.INI", TestProgram::listBytes({"z", "1"}));
    p.write("Länkar/Arbete/alfa.ini", TestProgram::listBytes({"a", "1"}));
    p.write("Länkar/Arbete/.dold.ini", "");
    p.write("Länkar/Arbete/anteckning.txt", "");
    frmlänkar& w = p.start();
    QCOMPARE(ui(w).combomapplista->items(), (QStringList{"Arbete", "Resor", "resor2"}));
    // Letter case is ignored in the order: by character code "Zeta" would come before "alfa". The
    // extension .INI counts as a list, while the file with a leading dot and the .txt file are
    // left out.
    QCOMPARE(ui(w).combolista->items(), (QStringList{"alfa", "Zeta"}));
    QCOMPARE(ui(w).List1->items(), QStringList{"a"});
    ui(w).combolista->setListIndex(1);
    QCOMPARE(ui(w).List1->items(), QStringList{"z"});
    // Selecting a folder without lists gives it its default list.
    p.write("Länkar/Tom/.keep", "");
    // The folder was made after the start, so the box does not know of it and gets the name by
    // hand. It sorts after "resor2", which makes it row 3.
    ui(w).combomapplista->addItem("Tom");
    ui(w).combomapplista->setListIndex(3);
    QCOMPARE(p.read("Länkar/Tom/Standard-lista.ini"), QByteArray());
    QCOMPARE(ui(w).combolista->items(), QStringList{"Standard-lista"});
}

void StartupTest::entriesAreSortedSwedishStyleIgnoringCase()
{
    TestProgram p;
    p.write("Länkar/S/L.ini",
            TestProgram::listBytes({"Zeta", "1", "alfa", "2", "Öland", "3", "åre",     "4", "Ärla",  "5",
                                    "",     "6", "Beta", "7", "ägg",   "8", "10 tips", "9", "École", "10"}));
    frmlänkar& w = p.start();
    // The order is that of the Swedish alphabet: å, ä and ö are letters of their own after z,
    // while É sorts as an E. So "École" stands between "Beta" and "Zeta", and "ägg" comes before
    // "Ärla" because g precedes r. The empty description comes first, then digits.
    QCOMPARE(ui(w).List1->items(),
             (QStringList{"", "10 tips", "alfa", "Beta", "École", "Zeta", "åre", "ägg", "Ärla", "Öland"}));
}

void StartupTest::listDeletedBehindTheProgramsBack()
{
    TestProgram p;
    p.write("Länkar/S/A.ini", TestProgram::listBytes({"a", "1"}));
    p.write("Länkar/S/B.ini", TestProgram::listBytes({"b", "1"}));
    frmlänkar& w = p.start();
    // Removed after the start, so the box still offers B and the loss is noticed when it is
    // selected.
    QFile::remove(p.path("Länkar/S/B.ini"));
    ui(w).combolista->setListIndex(1);
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{"Filen kunde inte hittas [B.ini] !"});
    QCOMPARE(p.fakes.dialogs.boxes[0].icon, Dialogs::Icon::Warning);
    // The entries of A must not stay on screen under the name of B.
    QCOMPARE(ui(w).List1->count(), 0);
}

void StartupTest::unreadableListShowsEmptyAndWritesNothing()
{
    TestProgram p;
    p.write("Länkar/S/A.ini", TestProgram::listBytes({"a", "1"}));
    frmlänkar& w = p.start();
    // A folder where the list file should be cannot be read as one.
    QDir().mkpath(p.path("Länkar/S/B.ini"));
    // The name is added by hand since the folder was already read; selecting row 1 then tries to
    // load it.
    ui(w).combolista->addItem("B");
    ui(w).combolista->setListIndex(1);
    QCOMPARE(ui(w).List1->count(), 0);
    QCOMPARE(p.fakes.dialogs.boxes.size(), 1);
    QVERIFY(p.fakes.dialogs.boxes[0].text.endsWith("\r\n\r\nEtt fel uppstod"));
    QVERIFY(QFileInfo(p.path("Länkar/S/B.ini")).isDir());
    // The failed load must not save anything over the list that was open before it.
    QCOMPARE(p.read("Länkar/S/A.ini"), TestProgram::listBytes({"a", "1"}));
}

void StartupTest::closeBoxRunsTheOrderlyExit()
{
    TestProgram p;
    p.write("Raderat.txt", "x\r\ny\r\n\r\n");
    frmlänkar& w = p.start();
    // Set in the menu after the start, so the True found later can come only from the exit. It
    // also shows that closing the window exits even when minimising would go to the tray.
    ui(w).mnusetup_minimeratray->setChecked(true);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.close();
    QVERIFY(w.exited());
    QVERIFY(!w.isVisible());
    QCOMPARE(p.read("setup.ini"), QByteArray("True\r\n"));
    // The exit also removes the file of deleted entries.
    QVERIFY(!p.exists("Raderat.txt"));
    QVERIFY(!p.fakes.tray.shown);
}

void StartupTest::closingAHiddenWindowDoesNotExit()
{
    TestProgram p;
    p.write("Raderat.txt", "x\r\ny\r\n\r\n");
    frmlänkar& w = p.start();
    // The window was not shown after start(), so this close() must leave the program running: no
    // options written and the file of deleted entries kept.
    w.close();
    QVERIFY(!w.exited());
    QVERIFY(!p.exists("setup.ini"));
    QVERIFY(p.exists("Raderat.txt"));
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"

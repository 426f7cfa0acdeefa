// The commands on lists and folders: new, remove, rename, the at-least-one rules, the
// neighbour selection, the double-clicks and the button that opens the folder section.
#include "support/controls.h"
#include "support/messages.h"
#include "support/program.h"

#include <QDirIterator>
#include <QMap>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Tree = QMap<QString, QByteArray>;

// Two folders: Arbete (selected first) with the lists Jobb, Resor and Tips, and Privat
// with the list Hem; beside them a plain file in Länkar.
frmlänkar& startTwoFolders(TestProgram& p)
{
    // Each list holds one entry, a description and a link built from the first letter of the
    // list's name. The contents of List1 therefore tell which list is shown: {"t"} can only come
    // from Tips.
    p.write("Länkar/Arbete/Jobb.ini", TestProgram::listBytes({"j", "lj"}));
    p.write("Länkar/Arbete/Resor.ini", TestProgram::listBytes({"r", "lr"}));
    p.write("Länkar/Arbete/Tips.ini", TestProgram::listBytes({"t", "lt"}));
    p.write("Länkar/Privat/Hem.ini", TestProgram::listBytes({"h", "lh"}));
    // This file shares the parent directory with the folders but is not one of them. It gives
    // refusedNames a name that is taken on disk although the folder list box does not show it.
    p.write("Länkar/anteckning.txt", "x");
    // The files must be in place before the start, because the program finds its folders and lists
    // then. A test that needs a further file writes it before calling this function, as
    // removeFolder does with bild.png.
    return p.start();
}

// Every file and folder under Länkar, with the files' bytes.
Tree tree(const TestProgram& p)
{
    // The map is ordered by key, so two snapshots compare equal whatever order the directory
    // iterator returns the names in.
    Tree out;
    const QString root = p.path("Länkar");
    // Hidden entries are included so that a leftover file with a leading dot also makes two
    // snapshots differ.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        // The slash at the end of a folder's key keeps an empty folder apart from an empty file:
        // "Arbete/" and "Arbete" both map to empty bytes but are different keys.
        if (it.fileInfo().isDir())
            out.insert(rel + "/", QByteArray());
        else {
            QFile f(path);
            // Ending the run here is deliberate: an entry skipped in both snapshots would let them
            // compare equal without its bytes having been looked at.
            if (!f.open(QIODevice::ReadOnly))
                qFatal("cannot read %s", qPrintable(path));
            out.insert(rel, f.readAll());
        }
    }
    return out;
}

// Gives a folder's path with its closing slash. The slash matters, since the result is compared
// with currentFolderPath() as it stands and is joined directly with a file name such as "Jobb.ini"
// in the expected messages.
QString listsDir(const TestProgram& p, const QString& folder)
{
    return p.path("Länkar/" + folder + "/");
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test of the same name. Each test builds its own TestProgram, so none depends on what another
// left behind.
class FoldersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedNames_data();
    void refusedNames();

    void newList();
    void removeList_data();
    void removeList();
    void removeListRefusals();
    void renameList();

    void newFolder();
    void removeFolder_data();
    void removeFolder();
    void removeFolderRefusals();
    void renameFolder();
    void namesNotUtf8ShowInTheCodePage();

    void folderSection();
    void doubleClickRenames();
};

// --- names refused before anything changes --------------------------------------------

void FoldersTest::refusedNames_data()
{
    // The command picks the button that refusedNames clicks, the name is what the input box
    // answers, and the message is the text of the box expected after it. An empty message means
    // that no second box may appear.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    const QString listTaken = "Namnet används av en annan lista. Välj ett annat namn!";
    const QString folderTaken = "Namnet används av en annan mapp. Välj ett annat namn!";
    // Names that cannot be used are reported with the texts for system error numbers, while names
    // already taken have messages of their own. The expected texts come from the same helper, so
    // the wording is not repeated here.
    const QString refused = shortErrorText(EINVAL);
    const QString tooLong = shortErrorText(ENAMETOOLONG);
    // 300 characters is more than the 255 bytes that common Linux file systems allow for one name.
    const QString longName(300, QLatin1Char('x'));

    // An empty answer stands for a cancelled box: the command ends silently and changes nothing.
    QTest::newRow("new list: cancelled") << "nylista"
                                         << ""
                                         << "";
    // On a file system that tells case apart, jobb.ini could exist beside Jobb.ini. The refusal
    // must therefore come from the program's own comparison, which ignores case.
    QTest::newRow("new list: taken in other case") << "nylista"
                                                   << "jobb" << listTaken;
    QTest::newRow("new list: into another folder") << "nylista"
                                                   << "../Privat/x" << refused;
    // A backslash, a tab and a colon are all legal in a Linux file name, so these rows check the
    // program's own rule and not an error from the file system.
    QTest::newRow("new list: backslash") << "nylista"
                                         << "a\\b" << refused;
    QTest::newRow("new list: control character") << "nylista"
                                                 << "a\tb" << refused;
    QTest::newRow("new list: reserved character") << "nylista"
                                                  << "a:b" << refused;
    QTest::newRow("new list: too long") << "nylista" << longName << tooLong;
    // The exact current name counts as no change and passes without a message. The next row
    // differs in case alone and is refused as taken, so the silent path needs an exact match.
    QTest::newRow("rename list: same name") << "ändranamn"
                                            << "Jobb"
                                            << "";
    QTest::newRow("rename list: own name in other case") << "ändranamn"
                                                         << "JOBB" << listTaken;
    QTest::newRow("rename list: another list") << "ändranamn"
                                               << "resor" << listTaken;
    QTest::newRow("rename list: dot dot") << "ändranamn"
                                          << ".." << refused;
    QTest::newRow("rename list: wildcard") << "ändranamn"
                                           << "*" << refused;
    QTest::newRow("new folder: cancelled") << "nymapp"
                                           << ""
                                           << "";
    QTest::newRow("new folder: taken in other case") << "nymapp"
                                                     << "PRIVAT" << folderTaken;
    // The name matches anteckning.txt, a plain file, in another case. A new folder's name is thus
    // checked against what lies in the directory, not just against the folders shown.
    QTest::newRow("new folder: a file has the name") << "nymapp"
                                                     << "Anteckning.txt" << folderTaken;
    QTest::newRow("new folder: dot dot") << "nymapp"
                                         << ".." << refused;
    QTest::newRow("new folder: outside") << "nymapp"
                                         << "../ut" << refused;
    QTest::newRow("new folder: too long") << "nymapp" << longName << tooLong;
    QTest::newRow("rename folder: same name") << "ändranamnmapp"
                                              << "Arbete"
                                              << "";
    QTest::newRow("rename folder: another folder") << "ändranamnmapp"
                                                   << "privat" << folderTaken;
    QTest::newRow("rename folder: separator") << "ändranamnmapp"
                                              << "a/b" << refused;
    QTest::newRow("rename folder: quote") << "ändranamnmapp"
                                          << "a\"b" << refused;
}

void FoldersTest::refusedNames()
{
    QFETCH(QString, command);
    QFETCH(QString, name);
    TestProgram p;
    frmlänkar& w = startTwoFolders(p);
    // The folder buttons and the folder list box are disabled until this click, as folderSection
    // checks.
    ui(w).cmdmappar->click(); // the folder section open, as a user opens it
    // The state is recorded after the section is opened, so a difference found later comes from
    // the command alone.
    const Tree before = tree(p);
    const QStringList lists = ui(w).combolista->items();
    const QStringList folders = ui(w).combomapplista->items();

    // The answer is handed over before the click, because the command asks for the name while the
    // click is being handled. When the click returns the command has finished, and the checks can
    // follow at once.
    p.fakes.dialogs.answerInput(name);
    if (command == "nylista")
        ui(w).cmdnylista->click();
    else if (command == "ändranamn")
        ui(w).cmdändranamn->click();
    else if (command == "nymapp")
        ui(w).cmdnymapp->click();
    else
        ui(w).cmdändranamnmapp->click();

    QFETCH(QString, message);
    // The first expected text is copied from the recorded box, so this test leaves the wording of
    // the question to the others. For "jobb" the list has two texts, the question and the refusal;
    // for a cancelled box it has one. With no box at all the recorded list is empty and the
    // comparison fails.
    QStringList expected{p.fakes.dialogs.boxes.value(0).text};
    if (!message.isEmpty())
        expected.append(message);
    QCOMPARE(p.fakes.dialogs.texts(), expected);
    QCOMPARE(p.fakes.dialogs.boxes.value(0).kind, FakeDialogs::Box::Input);
    QCOMPARE(tree(p), before);
    QCOMPARE(ui(w).combolista->items(), lists);
    QCOMPARE(ui(w).combomapplista->items(), folders);
    QCOMPARE(w.model().currentFolderPath(), listsDir(p, "Arbete"));
}

// --- lists ------------------------------------------------------------------------------

void FoldersTest::newList()
{
    TestProgram p;
    frmlänkar& w = startTwoFolders(p);
    p.fakes.dialogs.answerInput("Arkiv");
    ui(w).cmdnylista->click();

    const FakeDialogs::Box& box = p.fakes.dialogs.boxes.value(0);
    QCOMPARE(box.text, QStringLiteral("Skriv in namnet på den nya listan"));
    QCOMPARE(box.title, QStringLiteral("Ny lista"));
    QCOMPARE(box.defaultText, QString());
    QCOMPARE(p.read("Länkar/Arbete/Arkiv.ini"), QByteArray());
    // At the top, selected, shown empty; at its sorted place once the folder is read again.
    QCOMPARE(ui(w).combolista->items(), (QStringList{"Arkiv", "Jobb", "Resor", "Tips"}));
    QCOMPARE(ui(w).combolista->text(), QStringLiteral("Arkiv"));
    QCOMPARE(ui(w).List1->count(), 0);
    // A second new list shows that the top place goes to the newest: Zoo lands above Arkiv,
    // although it sorts last.
    p.fakes.dialogs.answerInput("Zoo");
    ui(w).cmdnylista->click();
    QCOMPARE(ui(w).combolista->items(), (QStringList{"Zoo", "Arkiv", "Jobb", "Resor", "Tips"}));
    // Index 0 is already selected; setting it again makes the program read the folder anew, which
    // puts the names in sorted order.
    ui(w).combomapplista->setListIndex(0);
    QCOMPARE(ui(w).combolista->items(), (QStringList{"Arkiv", "Jobb", "Resor", "Tips", "Zoo"}));
    QCOMPARE(p.fakes.dialogs.unexpected, 0);
}

void FoldersTest::removeList_data()
{
    QTest::addColumn<int>("select");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("shown");
    // The rows start as Jobb 0, Resor 1, Tips 2. Removing row 1 moves Tips up to row 1, so keeping
    // the same index selects it.
    QTest::newRow("middle selects the one below") << 1 << "Resor"
                                                  << "Tips" << QStringList{"t"};
    // Removing row 2 leaves rows 0 and 1. Index 2 no longer exists, so the selection falls back to
    // row 1, Resor.
    QTest::newRow("last selects the new last") << 2 << "Tips"
                                               << "Resor" << QStringList{"r"};
    QTest::newRow("first selects the next") << 0 << "Jobb"
                                            << "Resor" << QStringList{"r"};
}

void FoldersTest::removeList()
{
    QFETCH(int, select);
    QFETCH(QString, removed);
    TestProgram p;
    frmlänkar& w = startTwoFolders(p);
    ui(w).combolista->setListIndex(select);
    p.fakes.dialogs.answer(Dialogs::Answer::Yes);
    ui(w).cmdtabortlista->click();

    QCOMPARE(p.fakes.dialogs.boxes.size(), 1);
    const FakeDialogs::Box& box = p.fakes.dialogs.boxes.first();
    QCOMPARE(box.text, "Ta bort " + removed + "?\r\nDu kan inte ångra dig efteråt!");
    QCOMPARE(box.title, QStringLiteral("Ta bort"));
    QCOMPARE(box.icon, Dialogs::Icon::Question);
    QCOMPARE(box.buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(box.defaultButton, Dialogs::Answer::Yes);
    QVERIFY(!p.exists("Länkar/Arbete/" + removed + ".ini"));
    // Two of the three files must remain, which shows that the removal took no neighbour with it.
    QCOMPARE(QDir(p.path("Länkar/Arbete")).entryList(QDir::Files).size(), 2);
    QCOMPARE(ui(w).combolista->count(), 2);
    QVERIFY(!ui(w).combolista->items().contains(removed));
    // QTEST compares with the current row's column of that name, which is why these two columns
    // are not fetched above.
    QTEST(ui(w).combolista->text(), "selected");
    QTEST(ui(w).List1->items(), "shown");
}

void FoldersTest::removeListRefusals()
{
    TestProgram p;
    frmlänkar& w = startTwoFolders(p);
    const Tree before = tree(p);

    p.fakes.dialogs.answer(Dialogs::Answer::No);
    ui(w).cmdtabortlista->click();
    QCOMPARE(tree(p), before);
    QCOMPARE(ui(w).combolista->count(), 3);

    // The file disappears while its name is still selected in the list box. No answer is prepared
    // for the next click, because the missing file must be reported in place of the question.
    QVERIFY(QFile::remove(p.path("Länkar/Arbete/Jobb.ini")));
    p.fakes.dialogs.clear();
    ui(w).cmdtabortlista->click();
    QCOMPARE(p.fakes.dialogs.texts(),
             QStringList{"Kunde inte hitta fil;\r\n" + listsDir(p, "Arbete") + "Jobb.ini"});

    // The rule of at least one list applies to the current folder: Privat has one list, so it is
    // refused although Arbete still has others.
    ui(w).combomapplista->setListIndex(1); // Privat, with its one list Hem
    p.fakes.dialogs.clear();
    ui(w).cmdtabortlista->click();
    QCOMPARE(
        p.fakes.dialogs.texts(),
        QStringList{"Du kan inte ta bort denna länklista, eftersom det minst måste finnas 1 lista kvar!"});
    QVERIFY(p.exists("Länkar/Privat/Hem.ini"));
    QCOMPARE(p.fakes.dialogs.unexpected, 0);
}

void FoldersTest::renameList()
{
    TestProgram p;
    frmlänkar& w = startTwoFolders(p);
    // An entry is selected first so that the later check on List1 can notice a reread, which would
    // drop the selection.
    ui(w).List1->setListIndex(0);
    p.fakes.dialogs.answerInput("Kontor");
    ui(w).cmdändranamn->click();

    const FakeDialogs::Box& box = p.fakes.dialogs.boxes.value(0);
    QCOMPARE(box.text, QStringLiteral("Skriv in ett nytt namn för denna lista"));
    QCOMPARE(box.title, QStringLiteral("Ändra namn"));
    QCOMPARE(box.defaultText, QStringLiteral("Jobb"));
    QVERIFY(!p.exists("Länkar/Arbete/Jobb.ini"));
    QCOMPARE(p.read("Länkar/Arbete/Kontor.ini"), TestProgram::listBytes({"j", "lj"}));
    // The item keeps its place and selection; the entry list is not read again.
    QCOMPARE(ui(w).combolista->items(), (QStringList{"Kontor", "Resor", "Tips"}));
    QCOMPARE(ui(w).combolista->listIndex(), 0);
    QCOMPARE(ui(w).List1->listIndex(), 0);
    // Adding an entry after the rename checks that the program now writes to the new file. With
    // the old path still in use, Kontor.ini would lack the second pair.
    ui(w).txtbeskrivning->setText("ny");
    ui(w).txtlänk->setText("lny");
    ui(w).cmdläggtill->click();
    QCOMPARE(p.read("Länkar/Arbete/Kontor.ini"), TestProgram::listBytes({"j", "lj", "ny", "lny"}));

    // The file went away behind the program's back: the copy fails with the system's error.
    QVERIFY(QFile::remove(p.path("Länkar/Arbete/Resor.ini")));
    ui(w).combolista->setListIndex(1);
    // Clearing after the selection drops boxes shown up to then. Box 0 is then the question for
    // the name and box 1 the error.
    p.fakes.dialogs.clear();
    p.fakes.dialogs.answerInput("Resa");
    ui(w).cmdändranamn->click();
    QCOMPARE(p.fakes.dialogs.texts().value(1), shortErrorText(ENOENT));
    QVERIFY(!p.exists("Länkar/Arbete/Resa.ini"));
    QCOMPARE(ui(w).combolista->text(), QStringLiteral("Resor"));
}

// --- folders ----------------------------------------------------------------------------

void FoldersTest::newFolder()
{
    TestProgram p;
    frmlänkar& w = startTwoFolders(p);
    ui(w).cmdmappar->click(); // the folder section open, as a user opens it
    p.fakes.dialogs.answerInput("Nöje");
    ui(w).cmdnymapp->click();

    const FakeDialogs::Box& box = p.fakes.dialogs.boxes.value(0);
    QCOMPARE(box.text, QStringLiteral("Skriv in namnet på den nya mappen"));
    QCOMPARE(box.title, QStringLiteral("Ny mapp"));
    QCOMPARE(box.defaultText, QString());
    QCOMPARE(p.fakes.dialogs.boxes.size(), 1);
    QCOMPARE(ui(w).combomapplista->items(), (QStringList{"Nöje", "Arbete", "Privat"}));
    QCOMPARE(ui(w).combomapplista->listIndex(), 0);
    QCOMPARE(w.model().currentFolderPath(), listsDir(p, "Nöje"));
    // A new folder gets an empty first list at once, so it meets the rule of at least one list
    // from the start.
    QCOMPARE(p.read("Länkar/Nöje/Standard-lista.ini"), QByteArray());
    QCOMPARE(ui(w).combolista->items(), QStringList{"Standard-lista"});
    QCOMPARE(ui(w).List1->count(), 0);
}

void FoldersTest::removeFolder_data()
{
    // Tells whether Arbete also holds a file that is not a list, which decides if the folder can
    // disappear from disk.
    QTest::addColumn<bool>("otherFile");
    QTest::newRow("only lists") << false;
    QTest::newRow("another file stays") << true;
}

void FoldersTest::removeFolder()
{
    QFETCH(bool, otherFile);
    TestProgram p;
    if (otherFile)
        p.write("Länkar/Arbete/bild.png", "png");
    frmlänkar& w = startTwoFolders(p);
    ui(w).cmdmappar->click(); // the folder section open, as a user opens it
    p.fakes.dialogs.answer(Dialogs::Answer::Yes);
    ui(w).cmdtabortmapp->click();

    const FakeDialogs::Box& box = p.fakes.dialogs.boxes.value(0);
    QCOMPARE(box.text, QStringLiteral("Ta bort Arbete och dess innehåll?\r\nDu kan inte ångra dig efteråt!"));
    QCOMPARE(box.title, QStringLiteral("Ta bort"));
    QCOMPARE(box.icon, Dialogs::Icon::Question);
    QCOMPARE(box.defaultButton, Dialogs::Answer::Yes);
    // This holds for both rows: the folder leaves the list box even when its directory has to stay
    // on disk.
    QCOMPARE(ui(w).combomapplista->items(), QStringList{"Privat"});
    QCOMPARE(ui(w).combomapplista->listIndex(), 0);
    QCOMPARE(w.model().currentFolderPath(), listsDir(p, "Privat"));
    QCOMPARE(ui(w).combolista->items(), QStringList{"Hem"});
    QCOMPARE(ui(w).List1->items(), QStringList{"h"});
    // The list files are deleted but bild.png is kept, so removing the directory fails with
    // ENOTEMPTY. That error follows the question as the second box.
    if (otherFile) {
        QCOMPARE(p.fakes.dialogs.texts().value(1), shortErrorText(ENOTEMPTY));
        QCOMPARE(QDir(p.path("Länkar/Arbete")).entryList(QDir::Files), QStringList{"bild.png"});
    } else {
        QCOMPARE(p.fakes.dialogs.boxes.size(), 1);
        QVERIFY(!p.exists("Länkar/Arbete"));
    }
    QCOMPARE(p.read("Länkar/Privat/Hem.ini"), TestProgram::listBytes({"h", "lh"}));
}

void FoldersTest::removeFolderRefusals()
{
    TestProgram p;
    frmlänkar& w = startTwoFolders(p);
    ui(w).cmdmappar->click(); // the folder section open, as a user opens it
    const Tree before = tree(p);

    p.fakes.dialogs.answer(Dialogs::Answer::No);
    ui(w).cmdtabortmapp->click();
    QCOMPARE(tree(p), before);
    QCOMPARE(ui(w).combomapplista->count(), 2);

    // Index -1 clears the selection, so the command has no folder to work on and must say so
    // before asking anything.
    ui(w).combomapplista->setListIndex(-1);
    p.fakes.dialogs.clear();
    ui(w).cmdtabortmapp->click();
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{"Du måste markera en mapp för att ta bort den!"});

    ui(w).combomapplista->setListIndex(0);
    // Arbete is selected before its directory is deleted, so the command starts from a name that
    // is shown but no longer exists on disk.
    QVERIFY(QDir(p.path("Länkar/Arbete")).removeRecursively());
    p.fakes.dialogs.clear();
    ui(w).cmdtabortmapp->click();
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{"Kunde inte hitta mappen;\r\n" + listsDir(p, "Arbete")});

    // The row is taken out of the list box directly, not through the command. Privat moves to row
    // 0 as the last folder, which brings up the rule of at least one folder.
    ui(w).combomapplista->removeItem(0);
    ui(w).combomapplista->setListIndex(0);
    p.fakes.dialogs.clear();
    ui(w).cmdtabortmapp->click();
    QCOMPARE(p.fakes.dialogs.texts(),
             QStringList{"Du kan inte ta bort denna mapp, eftersom det minst måste finnas 1 mapp kvar!"});
    QVERIFY(p.exists("Länkar/Privat/Hem.ini"));
    QCOMPARE(p.fakes.dialogs.unexpected, 0);
}

void FoldersTest::renameFolder()
{
    TestProgram p;
    frmlänkar& w = startTwoFolders(p);
    ui(w).cmdmappar->click(); // the folder section open, as a user opens it
    // Resor is chosen because it is not the first list. If the rename reset the selection, Jobb
    // would be shown and the checks below would fail.
    ui(w).combolista->setListIndex(1);
    p.fakes.dialogs.answerInput("Jobbet");
    ui(w).cmdändranamnmapp->click();

    const FakeDialogs::Box& box = p.fakes.dialogs.boxes.value(0);
    QCOMPARE(box.text, QStringLiteral("Skriv in ett nytt namn för denna mapp"));
    QCOMPARE(box.title, QStringLiteral("Ändra namn"));
    QCOMPARE(box.defaultText, QStringLiteral("Arbete"));
    QVERIFY(!p.exists("Länkar/Arbete"));
    QCOMPARE(p.read("Länkar/Jobbet/Tips.ini"), TestProgram::listBytes({"t", "lt"}));
    QCOMPARE(ui(w).combomapplista->items(), (QStringList{"Jobbet", "Privat"}));
    QCOMPARE(ui(w).combomapplista->listIndex(), 0);
    QCOMPARE(w.model().currentFolderPath(), listsDir(p, "Jobbet"));
    QCOMPARE(ui(w).combolista->text(), QStringLiteral("Resor"));
    QCOMPARE(ui(w).List1->items(), QStringList{"r"});

    // The add after the rename proves that the path of the open list follows the folder: the pair
    // must end up under Jobbet.
    ui(w).txtbeskrivning->setText("ny");
    ui(w).txtlänk->setText("lny");
    ui(w).cmdläggtill->click();
    QCOMPARE(p.read("Länkar/Jobbet/Resor.ini"), TestProgram::listBytes({"r", "lr", "ny", "lny"}));
    QCOMPARE(p.fakes.dialogs.boxes.size(), 1);
}

// --- the folder section and the double-clicks ---------------------------------------

void FoldersTest::folderSection()
{
    TestProgram p;
    frmlänkar& w = p.start();
    const QList<QWidget*> controls{ui(w).cmdnymapp, ui(w).cmdtabortmapp, ui(w).cmdändranamnmapp,
                                   ui(w).combomapplista};
    // Compares the three things that change together: the button's caption, the height of the list
    // box and the enabled state of the folder controls. A QCOMPARE that fails in here returns from
    // the lambda and marks the test as failed.
    auto check = [&](const char* caption, int height, bool enabled) {
        QCOMPARE(ui(w).cmdmappar->text(), QString::fromUtf8(caption));
        QCOMPARE(ui(w).combolista->height(), twips(height));
        for (QWidget* c : controls)
            QCOMPARE(c->isEnabled(), enabled);
    };
    // The section starts closed. Opening it shrinks the list box from 4545 to 2010 twips, and the
    // third check shows that a second click restores the first state in full.
    check("+", 4545, false);
    ui(w).cmdmappar->click();
    check("-", 2010, true);
    ui(w).cmdmappar->click();
    check("+", 4545, false);
}

void FoldersTest::doubleClickRenames()
{
    TestProgram p;
    frmlänkar& w = startTwoFolders(p);
    w.show();
    // The clicks below are aimed at positions taken from the view's layout, so the window has to
    // be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ui(w).cmdmappar->click();
    // Item views receive mouse events on their viewport, and visualRect gives coordinates in it.
    // The single click selects the row before the double-click arrives, as with a real mouse.
    auto doubleClick = [](ListBox* box, int row) {
        const QPoint at = box->visualRect(box->model()->index(row, 0)).center();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
    };

    // The empty answer cancels the rename, so the double-click can be observed without a change on
    // disk.
    p.fakes.dialogs.answerInput("");
    doubleClick(ui(w).combolista, 1);
    p.fakes.dialogs.answerInput("");
    doubleClick(ui(w).combomapplista, 1);

    // One box for each double-click: the plain click before it must not open one. The default
    // texts, Resor and Privat, are those of row 1, which shows that the clicked row is used and
    // not the one selected at the start.
    QCOMPARE(p.fakes.dialogs.boxes.size(), 2);
    QCOMPARE(p.fakes.dialogs.boxes[0].text, QStringLiteral("Skriv in ett nytt namn för denna lista"));
    QCOMPARE(p.fakes.dialogs.boxes[0].defaultText, QStringLiteral("Resor"));
    QCOMPARE(p.fakes.dialogs.boxes[1].text, QStringLiteral("Skriv in ett nytt namn för denna mapp"));
    QCOMPARE(p.fakes.dialogs.boxes[1].defaultText, QStringLiteral("Privat"));
    QCOMPARE(p.fakes.dialogs.unexpected, 0);
}

// A folder and a list named in Latin-1 ("Gr\xf6n", "Bl\xe5") show in the list boxes and
// in the removal boxes as the list files' code page reads them, and keep their bytes on
// disk.
void FoldersTest::namesNotUtf8ShowInTheCodePage()
{
    TestProgram p;
    // This also creates Länkar, which the mkdir call below needs because it makes a single level.
    QVERIFY(QDir().mkpath(p.path("Länkar/Privat")));
    // The last part is added as raw bytes. Encoding "Grön" from a QString on a UTF-8 system would
    // give two bytes for ö, not the single byte 0xF6 that this test is about. The hex escape ends
    // before n because n is not a hex digit.
    const QByteArray folder = QFile::encodeName(p.path("Länkar")) + "/Gr\xf6n";
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    // Uses the system calls directly so that the path's bytes reach the disk unchanged. The result
    // is true if the file opened, every byte was written and the close succeeded.
    const auto writeBytes = [](const QByteArray& path, const QByteArray& data) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool ok = fd >= 0 && ::write(fd, data.constData(), size_t(data.size())) == data.size();
        return ::close(fd) == 0 && ok;
    };
    // Returns "<missing>" when the file cannot be opened or read, which keeps that case apart from
    // an empty file. It reads at most 256 bytes, enough for the one-entry lists used here.
    const auto readBytes = [](const QByteArray& path) {
        char buf[256];
        const int fd = ::open(path.constData(), O_RDONLY);
        const ssize_t n = fd >= 0 ? ::read(fd, buf, sizeof buf) : -1;
        ::close(fd);
        return n < 0 ? QByteArray("<missing>") : QByteArray(buf, n);
    };
    QVERIFY(writeBytes(folder + "/Bl\xe5.ini", TestProgram::listBytes({"b", "lb"})));
    QVERIFY(writeBytes(folder + "/Jobb.ini", TestProgram::listBytes({"j", "lj"})));
    p.write("Länkar/Privat/Hem.ini", TestProgram::listBytes({"h", "lh"}));
    frmlänkar& w = p.start();
    ui(w).cmdmappar->click(); // the folder section open, as a user opens it
    // Reads the text from the model's display data, which is what the view draws.
    const auto shown = [](const ListBox* box, int row) { return box->model()->index(row, 0).data().toString(); };
    QCOMPARE(shown(ui(w).combomapplista, 0), QString("Grön"));
    QCOMPARE(shown(ui(w).combolista, 0), QString("Blå"));

    // Both removals are answered with No: the test needs the wording of the questions, and the
    // files must still be there afterwards.
    p.fakes.dialogs.answer(Dialogs::Answer::No);
    ui(w).combolista->setListIndex(0);
    ui(w).cmdtabortlista->click();
    p.fakes.dialogs.answer(Dialogs::Answer::No);
    ui(w).cmdtabortmapp->click();
    QCOMPARE(p.fakes.dialogs.texts(),
             (QStringList{"Ta bort Blå?\r\nDu kan inte ångra dig efteråt!",
                          "Ta bort Grön och dess innehåll?\r\nDu kan inte ångra dig efteråt!"}));
    // The files are opened again by their original bytes, so a name converted on disk to another
    // encoding would come back as "<missing>".
    QCOMPARE(readBytes(folder + "/Bl\xe5.ini"), TestProgram::listBytes({"b", "lb"}));
    QCOMPARE(readBytes(folder + "/Jobb.ini"), TestProgram::listBytes({"j", "lj"}));
}

// Supplies main with the application object that widgets need. The moc file is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(FoldersTest)
#include "tst_folders.moc"

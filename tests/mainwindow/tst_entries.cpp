// The four entry routines of the main window (add, show, remove, open), the events of
// the entry list and fields, and the deleted-links log. The list file's bytes are
// checked after every change.
#include "support/controls.h"
#include "support/messages.h"
#include "support/program.h"

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

namespace {

const QString kHem = QStringLiteral("Länkar/Standard/Hem.ini");
// The log lies beside the Länkar folder, not in it. It does not exist until the first entry is
// removed.
const QString kLog = QStringLiteral("Raderat.txt");

// Starts the program on one folder "Standard" with the one list "Hem" holding lines.
frmlänkar& startWith(TestProgram& p, const QStringList& lines)
{
    p.write(kHem, TestProgram::listBytes(lines));
    return p.start();
}

QByteArray bytes(const QStringList& lines)
{
    return TestProgram::listBytes(lines);
}

// Selecting an entry fills both fields, so a test that wants its own text over a shown entry must
// call this after the selection. Calling it before shows whether a selection changed the fields.
void setFields(frmlänkar& w, const QString& description, const QString& link)
{
    ui(w).txtbeskrivning->setText(description);
    ui(w).txtlänk->setText(link);
}

} // namespace

class EntriesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void add_data();
    void add();
    void enterKeysAndClearButton();
    void addFailureShowsSystemError();
    void addToListFileNamedInOtherCase();

    void show_data();
    void show();
    void mouseAndArrowKeysShowEntry();

    void remove_data();
    void remove();
    void removeAllPairsWithSelectedDescription();
    void removeLogsFieldTexts();
    void removeRefusals();
    void removeFailuresKeepListFile();

    void openLog();
    void deleteLog_data();
    void deleteLog();

    void open_data();
    void open();
    void openFromList_data();
    void openFromList();
};

// --- add --------------------------------------------------------------------------

void EntriesTest::add_data()
{
    // The columns before and after are lines of the list file in file order, while shown is the
    // entry list in sorted order. The last column, fields, tells success from refusal: both fields
    // are emptied after an entry is added and keep their text when it is refused.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("importMode");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("fields");

    const QStringList news{"nyheter", "http://a.se"};
    // With no description the link is stored on both lines of the pair, and the list shows the
    // link.
    QTest::newRow("description defaults to the link")
        << QStringList{} << false << ""
        << "C:\\Program" << QStringList{"C:\\Program", "C:\\Program"} << "" << QStringList{"C:\\Program"}
        << QStringList{"", ""};
    QTest::newRow("both fields empty")
        << QStringList{} << false << ""
        << "" << QStringList{} << "Du måste fylla i en länk/genväg!" << QStringList{} << QStringList{"", ""};
    QTest::newRow("link empty") << QStringList{} << false << "Beskr"
                                << "" << QStringList{} << "Du måste fylla i en länk/genväg!" << QStringList{}
                                << QStringList{"Beskr", ""};
    // Descriptions are compared without regard to case, and the message quotes the typed
    // \"Nyheter\", not the stored \"nyheter\".
    QTest::newRow("duplicate in other case quoted as typed")
        << news << false << "Nyheter"
        << "http://b.se" << news << "''Nyheter'' finns redan i listan!" << QStringList{"nyheter"}
        << QStringList{"Nyheter", "http://b.se"};
    // Ignoring case has to work beyond the ASCII letters too: \"åRE\" equals \"Åre\".
    QTest::newRow("duplicate with Swedish letters")
        << QStringList{"Åre", "x"} << false << "åRE"
        << "y" << QStringList{"Åre", "x"} << "''åRE'' finns redan i listan!" << QStringList{"Åre"}
        << QStringList{"åRE", "y"};
    // In import mode the duplicate is still refused and the fields still keep their text; what
    // goes away is the message.
    QTest::newRow("duplicate in import mode is silent")
        << news << true << "NYHETER"
        << "http://b.se" << news << "" << QStringList{"nyheter"} << QStringList{"NYHETER", "http://b.se"};
    // Descriptions are not trimmed, either when compared or when stored, so the space survives in
    // the file and sorts the entry first.
    QTest::newRow("leading space is no duplicate")
        << news << false << " nyheter"
        << "http://b.se" << news + QStringList{" nyheter", "http://b.se"} << ""
        << QStringList{" nyheter", "nyheter"} << QStringList{"", ""};
    // A duplicate is judged by the description alone; two entries may share a link.
    QTest::newRow("same link under another description")
        << news << false << "Nytt"
        << "http://a.se" << news + QStringList{"Nytt", "http://a.se"} << "" << QStringList{"nyheter", "Nytt"}
        << QStringList{"", ""};
    // The file order is a, c, b and the shown order a, b, c. An index in the entry list is
    // therefore not a position in the file.
    QTest::newRow("appended at the end, shown at its sorted place")
        << QStringList{"a", "la", "c", "lc"} << false << "b"
        << "lb" << QStringList{"a", "la", "c", "lc", "b", "lb"} << "" << QStringList{"a", "b", "c"}
        << QStringList{"", ""};
    // The file has one line for each text, so a line break inside a field would add a line and
    // shift the pairs after it. Both \\n and \\r\\n end the text.
    QTest::newRow("fields cut at the first line break")
        << QStringList{} << false << "Rad ett\nRad två"
        << "http://x.se\r\nmer" << QStringList{"Rad ett", "http://x.se"} << "" << QStringList{"Rad ett"}
        << QStringList{"", ""};
    // The arrow has no place in the code page the list files use. The entry is refused with the
    // system's text for EILSEQ and the file keeps its bytes, rather than storing a replacement
    // character.
    QTest::newRow("text outside the code page refused")
        << news << false << "Pil \u2192"
        << "http://b.se" << news << longErrorText(EILSEQ) << QStringList{"nyheter"}
        << QStringList{"Pil \u2192", "http://b.se"};
    // The description alone could be stored, but one unusable field refuses the whole pair, so no
    // description is written without its link.
    QTest::newRow("link outside the code page refused")
        << QStringList{} << false << "Pil"
        << "http://b.se/\u4e2d" << QStringList{} << longErrorText(EILSEQ) << QStringList{}
        << QStringList{"Pil", "http://b.se/\u4e2d"};
}

void EntriesTest::add()
{
    QFETCH(QStringList, before);
    QFETCH(bool, importMode);
    QFETCH(QString, description);
    QFETCH(QString, link);
    TestProgram p;
    frmlänkar& w = startWith(p, before);
    // Import mode is set on the model directly, after the start and before the click that has to
    // see it.
    if (importMode)
        w.model().setImportMode(true);
    setFields(w, description, link);

    ui(w).cmdläggtill->click();

    QFETCH(QStringList, after);
    QCOMPARE(p.read(kHem), bytes(after));
    QFETCH(QString, message);
    QCOMPARE(p.fakes.dialogs.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    // When no message is expected the comparison above has already shown that there are no boxes,
    // and the loop does nothing.
    for (const FakeDialogs::Box& box : p.fakes.dialogs.boxes) {
        QCOMPARE(box.title, QStringLiteral("Lomvirexta"));
        QCOMPARE(box.icon, Dialogs::Icon::Warning);
        QCOMPARE(box.buttons, Dialogs::Buttons::Ok);
    }
    QTEST(ui(w).List1->items(), "shown");
    // Adding leaves no entry selected, whether it succeeded or not.
    QCOMPARE(ui(w).List1->listIndex(), -1);
    // The extra parentheses keep the commas inside the braces from being read as separators
    // between macro arguments.
    QTEST((QStringList{ui(w).txtbeskrivning->text(), ui(w).txtlänk->text()}), "fields");
}

void EntriesTest::enterKeysAndClearButton()
{
    TestProgram p;
    frmlänkar& w = startWith(p, {"a", "la"});
    w.show();
    // A widget reports focus only while its window is active, so the focus checks below depend on
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&w));

    ui(w).txtbeskrivning->setFocus();
    ui(w).txtbeskrivning->setText("Beskr");
    // Return in the description field just moves on to the link field; the file is checked to show
    // that nothing was added yet.
    QTest::keyClick(ui(w).txtbeskrivning, Qt::Key_Return);
    QVERIFY(ui(w).txtlänk->hasFocus());
    QCOMPARE(p.read(kHem), bytes({"a", "la"}));

    ui(w).txtlänk->setText("http://b.se");
    // Return in the link field does the work of the add button and puts the focus back on the
    // description, ready for the next entry.
    QTest::keyClick(ui(w).txtlänk, Qt::Key_Return);
    QCOMPARE(p.read(kHem), bytes({"a", "la", "Beskr", "http://b.se"}));
    QVERIFY(ui(w).txtbeskrivning->hasFocus());

    // "Töm fält" empties the fields of a selected entry and leaves the entry alone.
    ui(w).List1->setListIndex(0);
    QCOMPARE(ui(w).txtlänk->text(), QStringLiteral("la"));
    // The add left the focus in the description field, so it is moved away first. Otherwise the
    // check after the click would pass even if the button did not move it.
    ui(w).List1->setFocus();
    QTest::mouseClick(ui(w).Command1, Qt::LeftButton);
    QCOMPARE(ui(w).txtbeskrivning->text(), QString());
    QCOMPARE(ui(w).txtlänk->text(), QString());
    QVERIFY(ui(w).txtbeskrivning->hasFocus());
    QCOMPARE(ui(w).List1->listIndex(), 0);
    QCOMPARE(p.read(kHem), bytes({"a", "la", "Beskr", "http://b.se"}));
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

// The file is written first and the entry list and fields change after that. When the append
// fails, the list shows no entry that is not on disk and the typed text stays for another try.
void EntriesTest::addFailureShowsSystemError()
{
    TestProgram p;
    frmlänkar& w = startWith(p, {});
    // The folder went away behind the program's back: appending finds no folder.
    QVERIFY(QDir(p.path("Länkar/Standard")).removeRecursively());
    setFields(w, "a", "la");
    ui(w).cmdläggtill->click();
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{longErrorText(ENOENT)});
    QVERIFY(ui(w).List1->items().isEmpty());
    QCOMPARE(ui(w).txtbeskrivning->text(), QStringLiteral("a"));
}

// On a file system that tells case apart, building the name with a lower-case ending would create
// a second file next to this one. The directory listing shows that the found file was extended
// instead.
void EntriesTest::addToListFileNamedInOtherCase()
{
    TestProgram p;
    p.write("Länkar/Standard/Hem.INI", bytes({"a", "la"}));
    frmlänkar& w = p.start();
    setFields(w, "b", "lb");
    ui(w).cmdläggtill->click();
    QCOMPARE(p.read("Länkar/Standard/Hem.INI"), bytes({"a", "la", "b", "lb"}));
    QCOMPARE(QDir(p.path("Länkar/Standard")).entryList(QDir::Files), QStringList{"Hem.INI"});
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

// --- show -------------------------------------------------------------------------

void EntriesTest::show_data()
{
    QTest::addColumn<QStringList>("lines");
    // An empty value means that the file is left as it was loaded, so this column cannot stand for
    // a file emptied outside.
    QTest::addColumn<QStringList>("changedOutside"); // the file's lines after loading
    QTest::addColumn<bool>("removedOutside");
    QTest::addColumn<int>("select");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("message");

    // This text is put in the fields before the selection. Finding it afterwards means that the
    // selection left the fields alone.
    const QStringList typed{"skrivet", "skrivet"};
    // The entries are stored as b, a and shown as a, b, so item 1 is b.
    QTest::newRow("fills both fields")
        << QStringList{"b", "lb", "a", "la"} << QStringList{} << false << 1 << QStringList{"b", "lb"} << "";
    // An entry is looked up in the file by its description, not by its place in the list. Both
    // items named a therefore give l1, and l2 cannot be reached by selecting.
    QTest::newRow("same description: first pair wins, first item")
        << QStringList{"a", "l1", "a", "l2"} << QStringList{} << false << 0 << QStringList{"a", "l1"} << "";
    QTest::newRow("same description: first pair wins, second item")
        << QStringList{"a", "l1", "a", "l2"} << QStringList{} << false << 1 << QStringList{"a", "l1"} << "";
    // The lookup compares exact case, unlike the duplicate check when adding. A description that
    // is not found gives no message.
    QTest::newRow("description changed in case outside is not found")
        << QStringList{"Nyheter", "l"} << QStringList{"nyheter", "l"} << false << 0 << typed << "";
    // Three lines make one pair and a half. The description b is listed, but reading its link
    // meets the end of the file, which is reported as ENODATA.
    QTest::newRow("description without its link line")
        << QStringList{"a", "la", "b"} << QStringList{} << false << 1 << typed << longErrorText(ENODATA);
    QTest::newRow("list file removed outside")
        << QStringList{"a", "la"} << QStringList{} << true << 0 << typed << longErrorText(ENOENT);
}

void EntriesTest::show()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, changedOutside);
    QFETCH(bool, removedOutside);
    QFETCH(int, select);
    TestProgram p;
    frmlänkar& w = startWith(p, lines);
    // The file is changed after the start, which shows that a selection reads the link from disk
    // and not from a copy made at loading.
    if (!changedOutside.isEmpty())
        p.write(kHem, bytes(changedOutside));
    if (removedOutside)
        QVERIFY(QFile::remove(p.path(kHem)));
    setFields(w, "skrivet", "skrivet");

    ui(w).List1->setListIndex(select);

    QTEST((QStringList{ui(w).txtbeskrivning->text(), ui(w).txtlänk->text()}), "fields");
    QFETCH(QString, message);
    QCOMPARE(p.fakes.dialogs.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
}

void EntriesTest::mouseAndArrowKeysShowEntry()
{
    TestProgram p;
    frmlänkar& w = startWith(p, {"c", "lc", "a", "la", "b", "lb"});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The rows are a, b, c although the file starts with c. Row 0 gives la, the Down key moves on
    // to b, and row 2 gives lc.
    QTest::mouseClick(ui(w).List1->viewport(), Qt::LeftButton, {},
                      ui(w).List1->visualRect(ui(w).List1->model()->index(0, 0)).center());
    QCOMPARE(ui(w).txtlänk->text(), QStringLiteral("la"));
    QTest::keyClick(ui(w).List1, Qt::Key_Down);
    QCOMPARE(ui(w).txtbeskrivning->text(), QStringLiteral("b"));
    QCOMPARE(ui(w).txtlänk->text(), QStringLiteral("lb"));
    QTest::mouseClick(ui(w).List1->viewport(), Qt::LeftButton, {},
                      ui(w).List1->visualRect(ui(w).List1->model()->index(2, 0)).center());
    QCOMPARE(ui(w).txtlänk->text(), QStringLiteral("lc"));
    // A single click or an arrow key shows an entry without opening it.
    QVERIFY(p.fakes.shell.opened.isEmpty());
}

// --- remove -----------------------------------------------------------------------

void EntriesTest::remove_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("select");
    QTest::addColumn<bool>("deleteKey");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("fields");

    const QStringList three{"b", "lb", "a", "la", "c", "lc"}; // shown a, b, c
    // With b removed, the shown list is a, c. The index stays 1 and now means c, whose texts fill
    // the fields.
    QTest::newRow("middle selects the next")
        << three << 1 << false << QStringList{"a", "la", "c", "lc"} << 1 << QStringList{"c", "lc"};
    QTest::newRow("middle by the Delete key")
        << three << 1 << true << QStringList{"a", "la", "c", "lc"} << 1 << QStringList{"c", "lc"};
    // Index 2 no longer exists once c is gone, so the selection moves to the new last item, b at
    // index 1.
    QTest::newRow("last selects the new last")
        << three << 2 << false << QStringList{"b", "lb", "a", "la"} << 1 << QStringList{"b", "lb"};
    QTest::newRow("first selects the next")
        << three << 0 << false << QStringList{"b", "lb", "c", "lc"} << 0 << QStringList{"b", "lb"};
    // With nothing left to select, the fields keep the texts of the removed entry, so it can be
    // added again at once.
    QTest::newRow("only entry leaves nothing selected")
        << QStringList{"a", "la"} << 0 << false << QStringList{} << -1 << QStringList{"a", "la"};
}

void EntriesTest::remove()
{
    QFETCH(QStringList, lines);
    QFETCH(int, select);
    QFETCH(bool, deleteKey);
    TestProgram p;
    frmlänkar& w = startWith(p, lines);
    ui(w).List1->setListIndex(select);
    // Both texts are taken before the removal, which selects another entry and fills the fields
    // with that one.
    const QString removed = ui(w).List1->text();
    const QString removedLink = ui(w).txtlänk->text();

    if (deleteKey)
        QTest::keyClick(ui(w).List1, Qt::Key_Delete);
    else
        ui(w).cmdtabort->click();

    QFETCH(QStringList, after);
    QCOMPARE(p.read(kHem), bytes(after));
    QCOMPARE(p.read(kLog), bytes({removed, removedLink, ""}));
    // Two lines make one entry, so three entries in six lines leave 6 / 2 - 1 = 2 items. This
    // holds because no description is repeated in these rows.
    QCOMPARE(ui(w).List1->count(), lines.size() / 2 - 1);
    QVERIFY(!ui(w).List1->items().contains(removed));
    QTEST(ui(w).List1->listIndex(), "selected");
    QTEST((QStringList{ui(w).txtbeskrivning->text(), ui(w).txtlänk->text()}), "fields");
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

void EntriesTest::removeAllPairsWithSelectedDescription()
{
    TestProgram p;
    frmlänkar& w = startWith(p, {"a", "l1", "A", "l2", "a", "l3"});
    // The search is by exact case, so it finds an a wherever sorting has put the A.
    const int first = int(ui(w).List1->items().indexOf("a"));
    ui(w).List1->setListIndex(first);
    ui(w).cmdtabort->click();
    // Both pairs with the selected text leave the file, the one in another case stays;
    // the entry list loses only the selected item until the list is read again.
    QCOMPARE(p.read(kHem), bytes({"A", "l2"}));
    QCOMPARE(ui(w).List1->items().count("a"), 1);
    QCOMPARE(ui(w).List1->items().count("A"), 1);
}

void EntriesTest::removeLogsFieldTexts()
{
    TestProgram p;
    frmlänkar& w = startWith(p, {"a", "la", "b", "lb"});
    ui(w).List1->setListIndex(0);
    // Typed over the shown entry: the log keeps what the fields hold, the file loses
    // the selected entry.
    setFields(w, "skrivet", "http://skrivet.se");
    ui(w).cmdtabort->click();
    QCOMPARE(p.read(kHem), bytes({"b", "lb"}));
    // The first removal selected b and filled the fields with its texts, so this record holds b
    // and lb. It is added after the first one; the log is not started over.
    ui(w).cmdtabort->click();
    QCOMPARE(p.read(kHem), QByteArray());
    QCOMPARE(p.read(kLog), bytes({"skrivet", "http://skrivet.se", "", "b", "lb", ""}));
}

void EntriesTest::removeRefusals()
{
    TestProgram p;
    frmlänkar& w = startWith(p, {});
    // With an empty list the button does nothing and gives no message, unlike the case below where
    // there is something to select.
    ui(w).cmdtabort->click();
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());

    setFields(w, "a", "la");
    ui(w).cmdläggtill->click();
    // Adding emptied the fields, so they are filled again. Texts that match a stored entry do not
    // replace a selection, and the removal is refused.
    setFields(w, "a", "la");
    ui(w).cmdtabort->click();
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{"Du måste markera något att ta bort i listan!"});

    // The entry must be selected while its file still exists, because selecting reads the file and
    // would otherwise bring up a message of its own.
    ui(w).List1->setListIndex(0);
    QVERIFY(QFile::remove(p.path(kHem)));
    p.fakes.dialogs.clear();
    ui(w).cmdtabort->click();
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{"Aktuell länklista kunde inte hittas!"});
    // The missing file is noticed before the log is written, so no record is made of a removal
    // that did not happen. The entry also stays in the list.
    QVERIFY(!p.exists(kLog));
    QCOMPARE(ui(w).List1->items(), QStringList{"a"});
}

void EntriesTest::removeFailuresKeepListFile()
{
    // A description without its link line: reading fails before anything is written;
    // the record already logged stays.
    {
        TestProgram p;
        frmlänkar& w = startWith(p, {"a", "la", "b"});
        // Selecting a works, since its own link line is there. The message checked below comes
        // from the removal, which reads the whole file.
        ui(w).List1->setListIndex(0);
        ui(w).cmdtabort->click();
        QCOMPARE(p.fakes.dialogs.texts(), QStringList{longErrorText(ENODATA)});
        QCOMPARE(p.read(kHem), bytes({"a", "la", "b"}));
        // The log record is written before the list file is read, so a failed removal can leave a
        // record of an entry that is still in its list.
        QCOMPARE(p.read(kLog), bytes({"a", "la", ""}));
        QCOMPARE(ui(w).List1->count(), 2);
    }
    // The rewrite cannot be completed (the file-size limit stands in for a full disk):
    // the list file keeps its old content whole.
    {
        TestProgram p;
        const QStringList lines{"a", "la", "en lång beskrivning", "http://example.com/en/lång/länk"};
        frmlänkar& w = startWith(p, lines);
        ui(w).List1->setListIndex(0);
        rlimit old{};
        QVERIFY(::getrlimit(RLIMIT_FSIZE, &old) == 0);
        // Writing past the limit raises SIGXFSZ, which ends the process by default. With the
        // signal ignored, the write fails with EFBIG instead and the program can report it.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        // The record of a and la takes a few characters, while the remaining description alone has
        // 19. Only the soft limit is lowered, so the old value can be set again without special
        // rights.
        small.rlim_cur = 16; // room for the log record, not for the rewritten list
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &small) == 0);
        ui(w).cmdtabort->click();
        ::setrlimit(RLIMIT_FSIZE, &old);
        // The limit and the handler are put back before the first comparison, because a failed
        // QCOMPARE returns from the function and would leave both in force for the tests that
        // follow.
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(p.fakes.dialogs.texts(), QStringList{longErrorText(EFBIG)});
        QCOMPARE(p.read(kHem), bytes(lines));
        // Hidden files are listed too, so a partly written helper file left behind by the failed
        // rewrite would show up here.
        QCOMPARE(QDir(p.path("Länkar/Standard")).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Hem.ini"});
        QCOMPARE(ui(w).List1->count(), 2);
    }
}

// --- the deleted-links log ----------------------------------------------------------

void EntriesTest::openLog()
{
    TestProgram p;
    frmlänkar& w = startWith(p, {"a", "la"});
    // No log exists yet, so the command gives a message and hands nothing to the shell.
    ui(w).mnuåterställ_borttaget->trigger();
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{"Du har inga borttagna länkar/genvägar."});
    QVERIFY(p.fakes.shell.opened.isEmpty());

    ui(w).List1->setListIndex(0);
    ui(w).cmdtabort->click();
    ui(w).mnuåterställ_borttaget->trigger();
    QCOMPARE(p.fakes.shell.opened, QStringList{p.path(kLog)});
    // This is still the message from the first try; opening an existing log adds none.
    QCOMPARE(p.fakes.dialogs.boxes.size(), 1);
}

void EntriesTest::deleteLog_data()
{
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::addColumn<bool>("kept");
    QTest::newRow("yes deletes") << Dialogs::Answer::Yes << false;
    QTest::newRow("no keeps") << Dialogs::Answer::No << true;
}

void EntriesTest::deleteLog()
{
    QFETCH(Dialogs::Answer, answer);
    TestProgram p;
    frmlänkar& w = startWith(p, {});
    // Without a log there is nothing to delete, and the question is not asked.
    ui(w).mnuraderaborttaget->trigger();
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());

    p.write(kLog, bytes({"a", "la", ""}));
    // The answer has to be set beforehand, since the question is asked and answered within the
    // trigger call.
    p.fakes.dialogs.answer(answer);
    ui(w).mnuraderaborttaget->trigger();
    QCOMPARE(p.fakes.dialogs.boxes.size(), 1);
    const FakeDialogs::Box& box = p.fakes.dialogs.boxes.first();
    QCOMPARE(box.text, QStringLiteral("Vill du radera alla borttagna länkar/genvägar?"));
    QCOMPARE(box.title, QStringLiteral("Radera borttagna länkar/genvägar?"));
    QCOMPARE(box.icon, Dialogs::Icon::Question);
    QCOMPARE(box.buttons, Dialogs::Buttons::YesNo);
    // No is the default button, so that pressing Enter without reading keeps the log.
    QCOMPARE(box.defaultButton, Dialogs::Answer::No);
    QTEST(p.exists(kLog), "kept");
}

// --- open -------------------------------------------------------------------------

void EntriesTest::open_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("target");
    // A drive letter, a colon and a backslash mark a path, which is passed on unchanged.
    QTest::newRow("drive path") << "D:\\Dokument\\rapport.doc"
                                << "D:\\Dokument\\rapport.doc";
    QTest::newRow("shortcut on a drive") << "c:\\Genvägar\\Spel.lnk"
                                         << "c:\\Genvägar\\Spel.lnk";
    QTest::newRow("www") << "www.example.com"
                         << "http://www.example.com";
    QTest::newRow("WWW in upper case") << "WWW.Example.com"
                                       << "http://WWW.Example.com";
    QTest::newRow("http") << "http://example.com"
                          << "http://example.com";
    QTest::newRow("HTTPS in upper case") << "HTTPS://example.com"
                                         << "HTTPS://example.com";
    QTest::newRow("mailto") << "mailto:anna@example.com"
                            << "mailto:anna@example.com";
    QTest::newRow("MAILTO in upper case") << "MAILTO:anna@example.com"
                                          << "MAILTO:anna@example.com";
    QTest::newRow("bare host") << "example.com"
                               << "http://example.com";
    // Without a backslash after the colon this is no drive path, so it is treated as a host name
    // like any other bare text.
    QTest::newRow("two characters") << "c:"
                                    << "http://c:";
    // The shortest link is shorter than every prefix it could be tested for, and must still come
    // through whole.
    QTest::newRow("one character") << "x"
                                   << "http://x";
    QTest::newRow("absolute path") << "/home/anna/rapport.odt"
                                   << "/home/anna/rapport.odt";
    QTest::newRow("network path") << "\\\\server\\delat\\fil.txt"
                                  << "\\\\server\\delat\\fil.txt";
    QTest::newRow("file address") << "file:///home/anna/"
                                  << "file:///home/anna/";
    QTest::newRow("ftp address") << "FTP://ftp.example.com/pub"
                                 << "FTP://ftp.example.com/pub";
}

void EntriesTest::open()
{
    QFETCH(QString, link);
    TestProgram p;
    frmlänkar& w = startWith(p, {});
    ui(w).txtlänk->setText(link);
    ui(w).cmdöppna->click();
    // value(0) gives an empty string when nothing was opened, so the comparison fails cleanly
    // instead of reading past the end of the list.
    QTEST(p.fakes.shell.opened.value(0), "target");
    QCOMPARE(p.fakes.shell.opened.size(), 1);
    QCOMPARE(ui(w).txtlänk->text(), link);
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

void EntriesTest::openFromList_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double-click") << "dblclick";
    QTest::newRow("Enter") << "enter";
    QTest::newRow("button, nothing selected") << "button";
}

void EntriesTest::openFromList()
{
    QFETCH(QString, how);
    TestProgram p;
    frmlänkar& w = startWith(p, {"a", "www.a.se", "b", "C:\\b.doc"});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Row 1 is b. Its place on screen is asked for after the window is exposed, when the list has
    // its final layout.
    const QPoint second = ui(w).List1->visualRect(ui(w).List1->model()->index(1, 0)).center();
    QTest::mouseClick(ui(w).List1->viewport(), Qt::LeftButton, {}, second);
    // Typed over the shown link: opening from the list uses the link from the file.
    ui(w).txtlänk->setText("typed.se");
    if (how == "dblclick") {
        QTest::mouseDClick(ui(w).List1->viewport(), Qt::LeftButton, {}, second);
        QCOMPARE(p.fakes.shell.opened, QStringList{"C:\\b.doc"});
    } else if (how == "enter") {
        QTest::keyClick(ui(w).List1, Qt::Key_Return);
        QCOMPARE(p.fakes.shell.opened, QStringList{"C:\\b.doc"});
    } else {
        ui(w).List1->setListIndex(-1);
        ui(w).cmdöppna->click();
        QCOMPARE(p.fakes.shell.opened, QStringList{"http://typed.se"});
        // With no selection and no link there is nothing to open, so the user is asked to give one
        // or the other.
        ui(w).txtlänk->clear();
        ui(w).cmdöppna->click();
        QCOMPARE(p.fakes.dialogs.texts(),
                 QStringList{"Du måste välja något i listan (eller fylla i Länk-fältet) för att öppna!"});
    }
}

// QTEST_MAIN creates the application object before the tests run, which the windows and widgets
// they build depend on.
QTEST_MAIN(EntriesTest)
#include "tst_entries.moc"

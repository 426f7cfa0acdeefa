// The model without a window: the entry operations, the batch add of the imports and
// the clipboard decision, checked on the list file's bytes.
#include "model/linkmodel.h"
#include "text/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>

namespace {

// Makes the bytes of a list file: one text to a line, description and link by turns, in
// Windows-1252 with CR LF. Tests give an even number of texts, or half a pair on purpose.
QByteArray lines(const QStringList& texts)
{
    QByteArray out;
    for (const QString& t : texts)
        out += cp1252::encode(t) + "\r\n";
    return out;
}

// A program folder with the folder "Standard" and its list "Hem", loaded as at start.
struct Folder {
    // Declared before model, so the model is destroyed first and the directory is deleted after
    // it.
    QTemporaryDir dir;
    std::unique_ptr<LinkModel> model;

    // The files are written before the model is made, because loadFolders() and selectFolder()
    // take their rows from what is on disk. A list written later is not part of this first load.
    explicit Folder(const QByteArray& hem = {}, const QString& otherList = QString())
    {
        QDir(dir.path()).mkpath(QStringLiteral("Länkar/Standard"));
        write(QStringLiteral("Hem"), hem);
        if (!otherList.isEmpty())
            write(otherList, {});
        model = std::make_unique<LinkModel>(dir.path());
        model->loadFolders();
        model->selectFolder(0);
        // Found by name, since a second list may come before or after "Hem".
        model->selectList(int(model->lists().items().indexOf(QStringLiteral("Hem"))));
    }
    QString listFile(const QString& list) const
    {
        return dir.filePath(QStringLiteral("Länkar/Standard/") + list + QStringLiteral(".ini"));
    }
    void write(const QString& list, const QByteArray& bytes) const
    {
        QFile f(listFile(list));
        // QVERIFY leaves the enclosing function with a plain return, so it fits this void helper
        // but not read() below. On failure the test is marked as failed, yet the caller runs on.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& list = QStringLiteral("Hem")) const
    {
        QFile f(listFile(list));
        // An empty list and a missing one must be told apart: the first gives no bytes, the second
        // this marker.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    LinkModel& m() { return *model; }
};

} // namespace

// Lets the data tables carry these types: addColumn and QFETCH pass values through Qt's meta-type
// system.
Q_DECLARE_METATYPE(AddStatus)
Q_DECLARE_METATYPE(QList<AddStatus>)

class LinkModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void add_data();
    void add();
    void removeSelectsNeighbourAndLogs_data();
    void removeSelectsNeighbourAndLogs();
    void editRollsBackWhenAddRefuses();
    void batchWritesTheBytesOfSingleAdds_data();
    void batchWritesTheBytesOfSingleAdds();
    void batchIntoAnotherList();
    void batchWriteFailureIsOneErrorAndLeavesTheList();
    void withoutAListNothingIsWritten();
    void clipboardDecision();
    void listCommands();
    void folderCommandsActOnTheirRow();
    void searchFindsAcrossLists();
    void replacedFileGetsItsLostPairsBack_data();
    void replacedFileGetsItsLostPairsBack();
};

void LinkModelTest::add_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("importMode");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("link");
    QTest::addColumn<AddStatus>("status");
    QTest::addColumn<QStringList>("after");
    // What the input fields should hold afterwards: both empty when the pair was added, the given
    // texts when it was refused, so that the user can correct them.
    QTest::addColumn<QStringList>("fields");

    const QStringList hem{"Hem", "http://hem"};
    QTest::newRow("added") << hem << false << "Jobb"
                           << "http://jobb" << AddStatus::Added
                           << QStringList{"Hem", "http://hem", "Jobb", "http://jobb"} << QStringList{"", ""};
    // The link is written twice, as description and as link, because a pair always takes two
    // lines.
    QTest::newRow("empty description takes the link")
        << QStringList{} << false << ""
        << "www.a.se" << AddStatus::Added << QStringList{"www.a.se", "www.a.se"} << QStringList{"", ""};
    // Both texts are cut at the first line break, whether CR LF or a lone LF. Kept whole, "a\r\nb"
    // and "l\nm" would fill four lines and read as two pairs.
    QTest::newRow("first line only") << QStringList{} << false << "a\r\nb"
                                     << "l\nm" << AddStatus::Added << QStringList{"a", "l"}
                                     << QStringList{"", ""};
    QTest::newRow("empty link") << hem << false << "x"
                                << "" << AddStatus::EmptyLink << hem << QStringList{"x", ""};
    // Descriptions are compared without regard to case, and the description alone decides: "l" is
    // a new link, but "HEM" is taken by "Hem".
    QTest::newRow("duplicate in other case") << hem << false << "HEM"
                                             << "l" << AddStatus::Duplicate << hem << QStringList{"HEM", "l"};
    // Import mode changes the status, not the result: the pair is still left out, but the caller
    // can pass over it silently.
    QTest::newRow("duplicate in import mode")
        << hem << true << "hem"
        << "l" << AddStatus::SkippedDuplicate << hem << QStringList{"hem", "l"};
    QTest::newRow("outside the code page") << hem << false << "Ω"
                                           << "l" << AddStatus::Failed << hem << QStringList{"Ω", "l"};
}

void LinkModelTest::add()
{
    QFETCH(QStringList, before);
    QFETCH(bool, importMode);
    QFETCH(QString, description);
    QFETCH(QString, link);
    Folder f(lines(before));
    f.m().setImportMode(importMode);
    const AddOutcome o = f.m().add(description, link);
    QTEST(o.status, "status");
    QFETCH(QStringList, after);
    QCOMPARE(f.read(), lines(after));
    QFETCH(QStringList, fields);
    QCOMPARE((QStringList{o.fields.description, o.fields.link}), fields);
    // The row is a place in the sorted entry list, not in the file, so it is checked through its
    // text. A new pair goes to the end of the file, which makes its description the last text but
    // one.
    if (o.status == AddStatus::Added)
        QCOMPARE(f.m().entries().at(o.row), after.at(after.size() - 2));
    // EILSEQ tells a text that cannot be encoded from a failure of the disk.
    if (o.status == AddStatus::Failed)
        QCOMPARE(o.error.code, EILSEQ);
}

void LinkModelTest::removeSelectsNeighbourAndLogs_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("neighbour");
    QTest::newRow("first") << 0 << 0;
    // The entry after the removed one moves up into its row, so the row number stays. Taking row 2
    // of three leaves rows 0 and 1, and the selection goes to 1.
    QTest::newRow("middle") << 1 << 1;
    QTest::newRow("last") << 2 << 1;
}

void LinkModelTest::removeSelectsNeighbourAndLogs()
{
    QFETCH(int, row);
    Folder f(lines({"a", "1", "b", "2", "c", "3"}));
    // Fetched before the removal, after which the row belongs to another entry.
    const QString removed = f.m().entries().at(row);
    // The row decides what is removed; the two texts decide what is logged. They differ from the
    // entry here so that the log shows which of them was used.
    const RemoveOutcome o = f.m().remove(row, {QStringLiteral("shown"), QStringLiteral("link")});
    QCOMPARE(o.status, RemoveStatus::Removed);
    QVERIFY(o.selectNeighbour);
    QTEST(o.neighbour, "neighbour");
    QVERIFY(!f.m().entries().items().contains(removed));
    QVERIFY(!f.read().contains(cp1252::encode(removed) + "\r\n"));
    QFile log(f.dir.filePath(QStringLiteral("Raderat.txt")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    QCOMPARE(log.readAll(), QByteArray("shown\r\nlink\r\n\r\n"));

    Folder empty;
    // Row -1 has two meanings: with no entries there is nothing to remove, while with two entries
    // left it means that none is selected.
    QCOMPARE(empty.m().remove(-1, {}).status, RemoveStatus::Nothing);
    QCOMPARE(f.m().remove(-1, {}).status, RemoveStatus::NoSelection);
}

void LinkModelTest::editRollsBackWhenAddRefuses()
{
    const QByteArray before = lines({"a", "1", "b", "2"});
    Folder f(before);
    // "b" belongs to the other entry: the add refuses it, and "a" comes back.
    const EditOutcome refused = f.m().edit(0, {QStringLiteral("B"), QStringLiteral("x")});
    QCOMPARE(refused.removal.status, RemoveStatus::Removed);
    // An edit is a removal followed by an add, so the removal inside it must not move the
    // selection to a neighbour.
    QVERIFY(!refused.removal.selectNeighbour);
    QCOMPARE(refused.addition.status, AddStatus::Duplicate);
    // No row is offered for selection when the edit was undone.
    QCOMPARE(refused.select, -1);
    // Comparing bytes also checks the place: "a" returns before "b", not at the end of the file as
    // an add would put it.
    QCOMPARE(f.read(), before);
    QCOMPARE(f.m().entries().items(), (QStringList{"a", "b"}));
    QVERIFY(!f.m().editing());

    const EditOutcome done = f.m().edit(0, {QStringLiteral("c"), QStringLiteral("3")});
    QCOMPARE(done.addition.status, AddStatus::Added);
    // A successful edit does not keep the pair's place: "a" is taken out and "c" is appended after
    // "b".
    QCOMPARE(f.read(), lines({"b", "2", "c", "3"}));
    QCOMPARE(f.m().entries().at(done.select), QStringLiteral("c"));
}

void LinkModelTest::batchWritesTheBytesOfSingleAdds_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<bool>("importMode");
    QTest::addColumn<QList<store::Entry>>("items");
    QTest::addColumn<QList<AddStatus>>("reported");
    // Duplicates in the run and against the list, a line break, an empty description,
    // an empty link and a text outside the code page.
    const QList<store::Entry> mixed{{"x", "1"},       {"OLD", "2"}, {"y\r\nz", "2"}, {"X", "3"},
                                    {"", "http://n"}, {"e", ""},    {"Ω", "4"}};
    const QList<AddStatus> mixedReported{AddStatus::Duplicate, AddStatus::Duplicate, AddStatus::EmptyLink,
                                         AddStatus::Failed};
    QTest::newRow("no line end at the end of the file")
        << QByteArray("old\r\nhttp://old") << false << mixed << mixedReported;
    QTest::newRow("earlier pairs") << lines({"old", "http://old"}) << false << mixed << mixedReported;
    // The lone LF already ends the line. Another line end would make an empty line and put the
    // pairs after it out of step.
    QTest::newRow("a lone LF at the end")
        << QByteArray("old\r\nhttp://old\n") << false << mixed << mixedReported;
    // Without "old" in the list, OLD is added and one duplicate remains, the X that repeats x.
    QTest::newRow("empty list") << QByteArray() << false << mixed
                                << QList<AddStatus>{AddStatus::Duplicate, AddStatus::EmptyLink,
                                                    AddStatus::Failed};
    // The two skipped duplicates are not reported, but refusals of another kind still are.
    QTest::newRow("import mode: duplicates without a word")
        << lines({"old", "http://old"}) << true << mixed
        << QList<AddStatus>{AddStatus::EmptyLink, AddStatus::Failed};
    // The first of the fifty is added and the other 49 are skipped as its duplicates, so the batch
    // must also compare items with those it has accepted but not yet written.
    QTest::newRow("the same link over and over")
        << QByteArray() << true << QList<store::Entry>(50, store::Entry{"http://a.se/", "http://a.se/"})
        << QList<AddStatus>{};
}

void LinkModelTest::batchWritesTheBytesOfSingleAdds()
{
    QFETCH(QByteArray, start);
    QFETCH(bool, importMode);
    QFETCH(QList<store::Entry>, items);
    QFETCH(QList<AddStatus>, reported);
    // The single adds are the yardstick: the same items go one by one into this folder and in one
    // call into a second folder with the same start, and the two files must match byte for byte.
    Folder single(start);
    single.m().setImportMode(importMode);
    QList<AddOutcome> expected;
    for (const store::Entry& e : items)
        expected.append(single.m().add(e.description, e.link));

    Folder batch(start);
    batch.m().setImportMode(importMode);
    QList<qsizetype> progress;
    const BatchOutcome o = batch.m().addBatch(items, QString(), [&](qsizetype done, qsizetype total) {
        QCOMPARE(total, items.size());
        progress.append(done);
    });
    QCOMPARE(batch.read(), single.read());
    QCOMPARE(batch.m().entries().items(), single.m().entries().items());
    // Progress is told for refused items too, so the count reaches the total even when few pairs
    // are added.
    QCOMPARE(progress.size(), items.size());
    QCOMPARE(progress.last(), items.size());
    QCOMPARE(o.added, int(std::count_if(expected.begin(), expected.end(), [](const AddOutcome& e) {
                 return e.status == AddStatus::Added;
             })));
    QList<AddStatus> got;
    for (const AddOutcome& r : o.reported)
        got.append(r.status);
    QCOMPARE(got, reported);
    QVERIFY(!o.writeError.failed());
    // The fields come from the last item even if it was refused: for the mixed run they still hold
    // "Ω" and "4".
    QCOMPARE(o.last.fields, expected.last().fields);
}

void LinkModelTest::batchIntoAnotherList()
{
    Folder f(lines({"a", "1"}), QStringLiteral("Bokmärken"));
    QCOMPARE(f.m().createList(QStringLiteral("Ny")).status, CommandStatus::Done);
    // Duplicates are judged against the target list, not the selected one: "a" is in "Hem" but new
    // to "Ny". "B" is refused because of the "b" just before it in the same run.
    const BatchOutcome o = f.m().addBatch({{"a", "1"}, {"b", "2"}, {"B", "3"}}, QStringLiteral("Ny"));
    QCOMPARE(o.added, 2);
    QCOMPARE(o.reported.size(), 1);
    QCOMPARE(f.read(QStringLiteral("Ny")), lines({"a", "1", "b", "2"}));
    // The current list and its entries are untouched.
    QCOMPARE(f.read(), lines({"a", "1"}));
    QCOMPARE(f.m().entries().items(), QStringList{"a"});
}

// No list selected: no file is named by the empty list name (it would be the hidden
// ".ini", whose entries no list shows), and every writer says so.
void LinkModelTest::withoutAListNothingIsWritten()
{
    Folder f(lines({"a", "1"}), QStringLiteral("Jobb"));
    // Row -1 clears the selection, while the folder stays selected.
    f.m().selectList(-1);
    QCOMPARE(f.m().currentList(), QString());
    QCOMPARE(f.m().listPath(QString()), QString());
    QCOMPARE(f.m().add(QStringLiteral("b"), QStringLiteral("2")).status, AddStatus::NoList);
    // An empty link is still told first.
    QCOMPARE(f.m().add(QStringLiteral("b"), QString()).status, AddStatus::EmptyLink);
    const BatchOutcome batch = f.m().addBatch({{"b", "2"}, {"c", "3"}});
    QCOMPARE(batch.added, 0);
    // Two items but one report: the lack of a list concerns the batch as a whole and is not
    // repeated for each pair.
    QCOMPARE(batch.reported.size(), 1);
    QCOMPARE(batch.reported.first().status, AddStatus::NoList);
    QCOMPARE(f.m().canRemoveList(-1).status, RemovalCheck::NoSelection);
    QCOMPARE(f.read(), lines({"a", "1"}));
    // QDir::Hidden is needed, since a stray ".ini" would not show up in a plain listing on Unix.
    QCOMPARE(QDir(f.dir.filePath(QStringLiteral("Länkar/Standard"))).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"Hem.ini", "Jobb.ini"}));
}

void LinkModelTest::batchWriteFailureIsOneErrorAndLeavesTheList()
{
    Folder f;
    // The list file is a folder now: it can be neither read nor replaced.
    QFile::remove(f.listFile(QStringLiteral("Hem")));
    // A folder in the place of the file makes the failure certain for any user, also one whom file
    // permissions would not stop.
    QVERIFY(QDir().mkpath(f.listFile(QStringLiteral("Hem"))));
    const BatchOutcome o = f.m().addBatch({{"a", "1"}, {"A", "2"}, {"b", ""}});
    QCOMPARE(o.added, 0);
    QCOMPARE(o.writeError.code, EISDIR);
    // The write stands for "a" and its duplicate "A" (which one add after the other
    // would have tried to write too); only the refusal of its own is reported.
    QCOMPARE(o.reported.size(), 1);
    QCOMPARE(o.reported[0].status, AddStatus::EmptyLink);
    // The entry list must not run ahead of the file: a pair that was not written is not shown
    // either.
    QCOMPARE(f.m().entries().count(), 0);
    QVERIFY(QFileInfo(f.listFile(QStringLiteral("Hem"))).isDir());
}

void LinkModelTest::clipboardDecision()
{
    Folder f(lines({"http://a.se", "http://a.se"}));
    // The text already on the clipboard when watching starts is remembered, so it is not offered
    // as a new link.
    f.m().startWatching(QStringLiteral("http://b.se"));
    QCOMPARE(f.m().clipboardChanged(QStringLiteral("http://b.se")).kind, ClipboardDecision::Unchanged);
    QCOMPARE(f.m().clipboardChanged(QStringLiteral("plain words")).kind, ClipboardDecision::NotALink);
    // The link is in the list already, so copying it again must not add it twice.
    QCOMPARE(f.m().clipboardChanged(QStringLiteral("http://a.se")).kind, ClipboardDecision::AlreadyListed);
    const ClipboardDecision add = f.m().clipboardChanged(QStringLiteral("http://c.se"));
    QCOMPARE(add.kind, ClipboardDecision::Add);
    QCOMPARE(add.link, QStringLiteral("http://c.se"));
    // The text is remembered along with the decision to add, so that the same text reported again
    // would count as unchanged.
    QCOMPARE(f.m().lastClipboardText(), QStringLiteral("http://c.se"));
}

void LinkModelTest::listCommands()
{
    Folder f(lines({"a", "1"}), QStringLiteral("Jobb"));
    QCOMPARE(f.m().checkName(QString()), NameCheck::Nothing);
    // The second argument is the present name: renaming a list to what it is called already is
    // nothing to do, not a clash with itself.
    QCOMPARE(f.m().checkName(QStringLiteral("Hem"), QStringLiteral("Hem")), NameCheck::Nothing);
    // A name becomes part of a path, and this one would lead out of the folder.
    QCOMPARE(f.m().checkName(QStringLiteral("../x")), NameCheck::Refused);
    // "JOBB" clashes with "Jobb": names that differ in case alone count as the same list.
    QCOMPARE(f.m().createList(QStringLiteral("JOBB")).status, CommandStatus::Taken);
    QCOMPARE(f.m().createList(QStringLiteral("Ny")).status, CommandStatus::Done);
    QCOMPARE(f.m().lists().at(0), QStringLiteral("Ny")); // a new list goes to the top

    // Renaming the current list keeps it current under its new name.
    const int hem = int(f.m().lists().items().indexOf(QStringLiteral("Hem")));
    QCOMPARE(f.m().renameList(hem, QStringLiteral("Hemma")).status, CommandStatus::Done);
    QCOMPARE(f.m().currentList(), QStringLiteral("Hemma"));
    QCOMPARE(f.read(QStringLiteral("Hemma")), lines({"a", "1"}));
    QCOMPARE(f.read(QStringLiteral("Hem")), QByteArray("<missing>"));

    // The row is still good here, since a renamed list keeps its place. The call itself removes
    // nothing and tells whether to ask the user.
    QCOMPARE(f.m().canRemoveList(hem).status, RemovalCheck::Confirm);
    const CommandOutcome removed = f.m().removeList(hem);
    QCOMPARE(removed.status, CommandStatus::Done);
    // The next list moves into the row; if the last one was removed, the one before it is chosen.
    // With two lists left, both row 1 and row 2 give 1.
    QCOMPARE(removed.neighbour, hem < f.m().lists().count() ? hem : hem - 1);
    QCOMPARE(f.read(QStringLiteral("Hemma")), QByteArray("<missing>"));
}

// Renaming, checking and removing a folder other than the current one acts on that
// folder: the current folder, its path and its lists stay as they were.
void LinkModelTest::folderCommandsActOnTheirRow()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    // Three folders with one empty list each, so that there is a folder to rename and remove, one
    // to lose and one to keep selected.
    for (const char* path : {"Länkar/Arkiv/Gammal.ini", "Länkar/Borta/x.ini", "Länkar/Standard/Hem.ini"}) {
        root.mkpath(QFileInfo(root.filePath(QString::fromUtf8(path))).path());
        QFile f(root.filePath(QString::fromUtf8(path)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    LinkModel m(dir.path());
    m.loadFolders();
    QCOMPARE(m.folders().items(), (QStringList{"Arkiv", "Borta", "Standard"}));
    m.selectFolder(2);
    QCOMPARE(m.selectList(0).status, LoadStatus::Loaded);
    // Kept for comparison: the commands on other rows below must not change this path.
    const QString standard = m.currentFolderPath();

    // The folder is deleted behind the model's back, so row 1 still names it although nothing is
    // on disk.
    QVERIFY(QDir(root.filePath(QStringLiteral("Länkar/Borta"))).removeRecursively());
    QCOMPARE(m.canRemoveFolder(1).status, RemovalCheck::Missing);
    QVERIFY(m.canRemoveFolder(1).path.endsWith(QStringLiteral("/Borta/")));
    // Row 3 is one past the end of the three folders. The check calls it no selection, and the
    // rename and removal below must fail without changing anything.
    QCOMPARE(m.canRemoveFolder(3).status, RemovalCheck::NoSelection);
    QCOMPARE(m.canRemoveFolder(0).status, RemovalCheck::Confirm);
    QCOMPARE(m.renameFolder(3, QStringLiteral("Ny")).status, CommandStatus::Failed);
    QCOMPARE(m.removeFolder(3).status, CommandStatus::Failed);
    // The failed commands leave the rows alone, and so does the check that found "Borta" missing.
    // The row numbers used below depend on this.
    QCOMPARE(m.folders().items(), (QStringList{"Arkiv", "Borta", "Standard"}));

    QCOMPARE(m.renameFolder(0, QStringLiteral("Äldre")).status, CommandStatus::Done);
    QCOMPARE(m.currentFolderPath(), standard);
    // The renamed folder keeps row 0, which the removal below relies on.
    QCOMPARE(m.folders().at(0), QStringLiteral("Äldre"));
    QVERIFY(QFile::exists(root.filePath(QStringLiteral("Länkar/Äldre/Gammal.ini"))));

    const CommandOutcome removed = m.removeFolder(0);
    QCOMPARE(removed.status, CommandStatus::Done);
    QVERIFY(removed.removedFolder.endsWith(QStringLiteral("/Äldre/")));
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("Länkar/Äldre/Gammal.ini"))));
    QVERIFY(QFile::exists(root.filePath(QStringLiteral("Länkar/Standard/Hem.ini"))));
    QCOMPARE(m.lists().items(), QStringList{"Hem"});
    QCOMPARE(m.currentList(), QStringLiteral("Hem"));
    // A real add shows more than the path does: the model still writes to the selected list after
    // the row of its folder has moved up.
    QCOMPARE(m.add(QStringLiteral("a"), QStringLiteral("http://a.se")).status, AddStatus::Added);

    // Renaming the current folder keeps it current under its new name.
    const int current = int(m.folders().items().indexOf(QStringLiteral("Standard")));
    QCOMPARE(m.renameFolder(current, QStringLiteral("Hemma")).status, CommandStatus::Done);
    QVERIFY(m.currentFolderPath().endsWith(QStringLiteral("/Hemma/")));
    // The list stays usable through the rename: the pair has to go into the folder under its new
    // name, as the old path is gone.
    QCOMPARE(m.add(QStringLiteral("b"), QStringLiteral("http://b.se")).status, AddStatus::Added);
}

void LinkModelTest::searchFindsAcrossLists()
{
    Folder f(lines({"a", "http://a", "b", "http://b"}), QStringLiteral("Jobb"));
    f.write(QStringLiteral("Jobb"), lines({"c", "http://träff.se", "d", "http://d"}));
    // "Jobb" got its pairs after the model was loaded, so folder and list are selected anew before
    // the search.
    f.m().selectFolder(0);
    f.m().selectList(0);
    SearchRequest request;
    // Capitals are used on purpose, Ä included, to show that the search ignores case outside A to
    // Z too. The word occurs in a link, not in a description.
    request.text = QStringLiteral("TRÄFF");
    const SearchOutcome found = f.m().search(request);
    QVERIFY(found.ran);
    QVERIFY(found.hit);
    QVERIFY(found.visited);
    QCOMPARE(f.m().lists().at(found.list), QStringLiteral("Jobb"));
    QCOMPARE(found.entry, 0); // "c", the first entry in order
    QVERIFY(found.steps.isEmpty());

    // The same request is used with another text, so the two searches differ in nothing else.
    request.text = QStringLiteral("finns inte");
    const SearchOutcome nothing = f.m().search(request);
    QVERIFY(!nothing.hit);
    QCOMPARE(nothing.list, f.m().lists().count() - 1); // stops at the last entry of the last list
}

void LinkModelTest::replacedFileGetsItsLostPairsBack_data()
{
    QTest::addColumn<QByteArray>("replacement"); // what an outside program renames over the list
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("restored");

    const QByteArray hem = lines({"Hem", "http://hem"});
    // The test adds a and then b. This copy has a but not b, so one pair is appended.
    QTest::newRow("a copy made before the last add") << hem + lines({"a", "http://a"})
                                                     << hem + lines({"a", "http://a", "b", "http://b"}) << 1;
    // The outside program's own pair x stays where it is; a and b follow it in the order in which
    // they were added.
    QTest::newRow("a copy made before both adds, with a pair of its own")
        << hem + lines({"x", "http://x"}) << hem + lines({"x", "http://x", "a", "http://a", "b", "http://b"})
        << 2;
    // A replaced file alone is no reason to write: with both pairs present the bytes stay and the
    // count is 0.
    QTest::newRow("nothing lost") << hem + lines({"a", "http://a", "b", "http://b"})
                                  << hem + lines({"a", "http://a", "b", "http://b"}) << 0;
    // A copy made while a pair was being appended can hold its first line alone. Pairs
    // appended after it would be out of step (every link read as a description), and
    // each later look would find them all missing again: the file is left as it is.
    QTest::newRow("half a pair at the end") << hem + lines({"a", "http://a", "b"})
                                            << hem + lines({"a", "http://a", "b"}) << 0;
}

void LinkModelTest::replacedFileGetsItsLostPairsBack()
{
    QFETCH(QByteArray, replacement);
    QFETCH(QByteArray, after);
    QFETCH(int, restored);
    Folder f(lines({"Hem", "http://hem"}));
    // Both pairs go through the model, which is how it comes to know them as its own. A pair that
    // some other program wrote is not restored when it goes missing.
    QCOMPARE(f.m().add(QStringLiteral("a"), QStringLiteral("http://a")).status, AddStatus::Added);
    QCOMPARE(f.m().add(QStringLiteral("b"), QStringLiteral("http://b")).status, AddStatus::Added);

    // A temporary file renamed over the list, as sync tools and editors save.
    const QString temporary = f.listFile(QStringLiteral("Hem")) + QStringLiteral(".tmp");
    QFile t(temporary);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write(replacement);
    // Closing writes out the buffer, so the whole replacement is in the file before it takes the
    // list's name.
    t.close();
    // The system's rename is used because it replaces an existing file in one step; QFile::rename
    // refuses when the target exists.
    QVERIFY(::rename(QFile::encodeName(temporary).constData(),
                     QFile::encodeName(f.listFile(QStringLiteral("Hem"))).constData())
            == 0);

    f.m().followDisk();
    QCOMPARE(f.read(), after);
    QCOMPARE(f.m().pairsRestored(), restored);
    // A second look finds nothing more to do.
    f.m().followDisk();
    // The model's own write of the restored pairs must not pass for another outside change, or
    // pairs would be appended again at each look.
    QCOMPARE(f.read(), after);
}

// No window system is needed: the model gets the clipboard's text as an argument, so a core
// application will do.
QTEST_GUILESS_MAIN(LinkModelTest)
#include "tst_linkmodel.moc"

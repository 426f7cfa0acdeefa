// The model without a window: the entry operations, the batch add of the imports and
// the clipboard decision, checked on the list file's bytes.
#include "model/linkmodel.h"
#include "store/codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

namespace {

QByteArray lines(const QStringList& texts)
{
    QByteArray out;
    for (const QString& t : texts)
        out += cp1252::encode(t) + "\r\n";
    return out;
}

// A program folder with the folder "Standard" and its list "Hem", loaded as at start.
struct Folder {
    QTemporaryDir dir;
    std::unique_ptr<LinkModel> model;

    explicit Folder(const QByteArray& hem = {}, const QString& otherList = QString())
    {
        QDir(dir.path()).mkpath(QStringLiteral("Länkar/Standard"));
        write(QStringLiteral("Hem"), hem);
        if (!otherList.isEmpty())
            write(otherList, {});
        model = std::make_unique<LinkModel>(dir.path());
        model->loadFolders();
        model->selectFolder(0);
        model->selectList(int(model->lists().items().indexOf(QStringLiteral("Hem"))));
    }
    QString listFile(const QString& list) const
    {
        return dir.filePath(QStringLiteral("Länkar/Standard/") + list + QStringLiteral(".ini"));
    }
    void write(const QString& list, const QByteArray& bytes) const
    {
        QFile f(listFile(list));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& list = QStringLiteral("Hem")) const
    {
        QFile f(listFile(list));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    LinkModel& m() { return *model; }
};

} // namespace

Q_DECLARE_METATYPE(AddStatus)

class LinkModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void add_data();
    void add();
    void removeSelectsNeighbourAndLogs_data();
    void removeSelectsNeighbourAndLogs();
    void editRollsBackWhenAddRefuses();
    void batchWritesTheBytesOfSingleAdds();
    void batchIntoAnotherList();
    void batchWriteFailureIsReportedOnce();
    void clipboardDecision();
};

void LinkModelTest::add_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<bool>("importMode");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("link");
    QTest::addColumn<AddStatus>("status");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("fields");

    const QStringList hem{"Hem", "http://hem"};
    QTest::newRow("added") << hem << false << "Jobb" << "http://jobb" << AddStatus::Added
                           << QStringList{"Hem", "http://hem", "Jobb", "http://jobb"} << QStringList{"", ""};
    QTest::newRow("empty description takes the link")
        << QStringList{} << false << "" << "www.a.se" << AddStatus::Added << QStringList{"www.a.se", "www.a.se"}
        << QStringList{"", ""};
    QTest::newRow("first line only") << QStringList{} << false << "a\r\nb" << "l\nm" << AddStatus::Added
                                     << QStringList{"a", "l"} << QStringList{"", ""};
    QTest::newRow("empty link") << hem << false << "x" << "" << AddStatus::EmptyLink << hem
                                << QStringList{"x", ""};
    QTest::newRow("duplicate in other case") << hem << false << "HEM" << "l" << AddStatus::Duplicate << hem
                                             << QStringList{"HEM", "l"};
    QTest::newRow("duplicate in import mode") << hem << true << "hem" << "l" << AddStatus::SkippedDuplicate
                                              << hem << QStringList{"hem", "l"};
    QTest::newRow("outside the code page") << hem << false << "Ω" << "l" << AddStatus::Failed << hem
                                           << QStringList{"Ω", "l"};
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
    if (o.status == AddStatus::Added)
        QCOMPARE(f.m().entries().at(o.row), after.at(after.size() - 2));
    if (o.status == AddStatus::Failed)
        QCOMPARE(o.error.code, EILSEQ);
}

void LinkModelTest::removeSelectsNeighbourAndLogs_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("neighbour");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("middle") << 1 << 1;
    QTest::newRow("last") << 2 << 1;
}

void LinkModelTest::removeSelectsNeighbourAndLogs()
{
    QFETCH(int, row);
    Folder f(lines({"a", "1", "b", "2", "c", "3"}));
    const QString removed = f.m().entries().at(row);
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
    QVERIFY(!refused.removal.selectNeighbour);
    QCOMPARE(refused.addition.status, AddStatus::Duplicate);
    QCOMPARE(refused.select, -1);
    QCOMPARE(f.read(), before);
    QCOMPARE(f.m().entries().items(), (QStringList{"a", "b"}));
    QVERIFY(!f.m().editing());

    const EditOutcome done = f.m().edit(0, {QStringLiteral("c"), QStringLiteral("3")});
    QCOMPARE(done.addition.status, AddStatus::Added);
    QCOMPARE(f.read(), lines({"b", "2", "c", "3"}));
    QCOMPARE(f.m().entries().at(done.select), QStringLiteral("c"));
}

void LinkModelTest::batchWritesTheBytesOfSingleAdds()
{
    // A file without a line end at its end, duplicates in the run and against the list,
    // an empty link and a text outside the code page.
    const QByteArray start = "old\r\nhttp://old";
    const QList<store::Entry> items{{"x", "1"}, {"OLD", "2"}, {"y\r\nz", "2"}, {"X", "3"},
                                    {"", "http://n"}, {"e", ""}, {"Ω", "4"}};
    Folder single(start);
    QList<AddOutcome> expected;
    for (const store::Entry& e : items)
        expected.append(single.m().add(e.description, e.link));

    Folder batch(start);
    QList<qsizetype> progress;
    const BatchOutcome o = batch.m().addBatch(items, QString(), [&](qsizetype done, qsizetype total) {
        QCOMPARE(total, items.size());
        progress.append(done);
    });
    QCOMPARE(batch.read(), single.read());
    QCOMPARE(batch.m().entries().items(), single.m().entries().items());
    QCOMPARE(progress.size(), items.size());
    QCOMPARE(progress.last(), items.size());
    QCOMPARE(o.added, 3);
    QList<AddStatus> reported;
    for (const AddOutcome& r : o.reported)
        reported.append(r.status);
    QCOMPARE(reported, (QList<AddStatus>{AddStatus::Duplicate, AddStatus::Duplicate, AddStatus::EmptyLink,
                                          AddStatus::Failed}));
    QCOMPARE(o.last.fields, expected.last().fields);
}

void LinkModelTest::batchIntoAnotherList()
{
    Folder f(lines({"a", "1"}), QStringLiteral("Bokmärken"));
    QCOMPARE(f.m().createList(QStringLiteral("Ny")).status, CommandStatus::Done);
    const BatchOutcome o = f.m().addBatch({{"a", "1"}, {"b", "2"}, {"B", "3"}}, QStringLiteral("Ny"));
    QCOMPARE(o.added, 2);
    QCOMPARE(o.reported.size(), 1);
    QCOMPARE(f.read(QStringLiteral("Ny")), lines({"a", "1", "b", "2"}));
    // The current list and its entries are untouched.
    QCOMPARE(f.read(), lines({"a", "1"}));
    QCOMPARE(f.m().entries().items(), QStringList{"a"});
}

void LinkModelTest::batchWriteFailureIsReportedOnce()
{
    Folder f;
    // The list file is a folder now: nothing can be appended to it.
    QFile::remove(f.listFile(QStringLiteral("Hem")));
    QVERIFY(QDir().mkpath(f.listFile(QStringLiteral("Hem"))));
    const BatchOutcome o = f.m().addBatch({{"a", "1"}, {"A", "2"}, {"b", ""}});
    QCOMPARE(o.added, 0);
    // One failed write is one message (at the first item it cost), not one per link;
    // the refusals of the add routine's own rules are each still reported.
    QCOMPARE(o.writeError.code, EISDIR);
    QCOMPARE(o.reported.size(), 2);
    QCOMPARE(o.reported[0].status, AddStatus::Failed);
    QCOMPARE(o.reported[0].error.code, EISDIR);
    QCOMPARE(o.reported[1].status, AddStatus::EmptyLink);
    QCOMPARE(f.m().entries().count(), 0);
}

void LinkModelTest::clipboardDecision()
{
    Folder f(lines({"http://a.se", "http://a.se"}));
    f.m().startWatching(QStringLiteral("http://b.se"));
    QCOMPARE(f.m().clipboardChanged(QStringLiteral("http://b.se")).kind, ClipboardDecision::Unchanged);
    QCOMPARE(f.m().clipboardChanged(QStringLiteral("plain words")).kind, ClipboardDecision::NotALink);
    QCOMPARE(f.m().clipboardChanged(QStringLiteral("http://a.se")).kind, ClipboardDecision::AlreadyListed);
    const ClipboardDecision add = f.m().clipboardChanged(QStringLiteral("http://c.se"));
    QCOMPARE(add.kind, ClipboardDecision::Add);
    QCOMPARE(add.link, QStringLiteral("http://c.se"));
    QCOMPARE(f.m().lastClipboardText(), QStringLiteral("http://c.se"));
}

QTEST_GUILESS_MAIN(LinkModelTest)
#include "tst_linkmodel.moc"

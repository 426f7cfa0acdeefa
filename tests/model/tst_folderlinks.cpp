// The pairs of a folder's lists: reading them, updating a moved link, removing an entry
// of any list, and finding the entries that lead to the same page.
#include "model/duplicates.h"
#include "model/folderlinks.h"
#include "model/linkcheckplan.h"
#include "support/folder.h"

#include "text/pagekey.h"

#include <QRandomGenerator>
#include <QtTest>

// QtTest runs init() before each test function and again before each data row, so a test may
// rewrite or delete A.ini and B.ini without touching what the next one sees. The tests compare
// file bytes as well as outcomes, since an outcome alone would not show a damaged neighbour pair.
class FolderLinksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void readsEveryListOfTheFolder();
    void updateRewritesTheLinkInPlaceAndLogsTheOldPair();
    void updateRefusals_data();
    void updateRefusals();
    void removesFromAListNotShown();
    void removesFromTheShownListThroughItsEntryList();
    void findsDuplicatesAcrossLists();
    void removeAtTakesExactlyThePairsAtTheirPlaces_data();
    void removeAtTakesExactlyThePairsAtTheirPlaces();
    void removeAtFromTheShownListIsNotUndone();
    void scanKeepsTheKeyRules_data();
    void scanKeepsTheKeyRules();
    void planSortsLinksByCheck();
    void scanGroupsExactlyTheLinksOfOneKey();

private:
    // Declared before model, because members are destroyed in reverse order: at the end the model
    // goes first and its folder after it.
    std::unique_ptr<TestFolder> p;
    std::unique_ptr<LinkModel> model;
    QString folder;
};

namespace {

const QString kA = "Länkar/Mapp/A.ini";
const QString kB = "Länkar/Mapp/B.ini";

} // namespace

void FolderLinksTest::init()
{
    p = std::make_unique<TestFolder>();
    // "Ett" and "Tre" hold the same address letter for letter, so a pair can be told from the
    // other by its description alone. "Två" here and "Fyra" in B.ini are written differently but
    // count as one page, which the duplicate tests rely on.
    p->write(kA, TestFolder::listBytes({"Ett", "http://old.se/x", "Två", "https://www.b.se/", "Tre", "http://old.se/x"}));
    p->write(kB, TestFolder::listBytes({"Fyra", "HTTP://B.SE", "Fem", "mailto:a@b.se"}));
    model = std::make_unique<LinkModel>(p->dir.path());
    model->loadFolders();
    // Folder and list are looked up by name, so the fixture does not depend on the row order. The
    // folder comes first: lists() is searched for "A" among the lists of the folder just selected.
    model->selectFolder(model->folders().items().indexOf("Mapp"));
    model->selectList(model->lists().items().indexOf("A"));
    folder = model->currentFolderPath();
}

void FolderLinksTest::readsEveryListOfTheFolder()
{
    QList<FolderEntry> entries;
    QVERIFY(!FolderLinks(*model, folder).read(entries).failed());
    // Three pairs of A and two of B. A is read first, so index 3 is the first pair of B.
    QCOMPARE(entries.size(), 5);
    QCOMPARE(entries[0].list, "A");
    QCOMPARE(entries[3].list, "B");
    // The link comes back as written in the file, capitals included; the folding used for
    // comparing pages must not leak into what is read.
    QCOMPARE(entries[3].entry, (store::Entry{"Fyra", "HTTP://B.SE"}));
}

void FolderLinksTest::updateRewritesTheLinkInPlaceAndLogsTheOldPair()
{
    FolderLinks links(*model, folder);
    // The entry is named by list, description and the link seen earlier. All three are needed:
    // "Ett" in the same list has the very same link.
    const UpdateOutcome o = links.updateLink({"A", {"Tre", "http://old.se/x"}}, "https://new.se/x");
    QCOMPARE(int(o.status), int(UpdateStatus::Updated));
    // Only that pair changes, in its place; "Ett" keeps the same old address.
    QCOMPARE(p->read(kA),
             TestFolder::listBytes({"Ett", "http://old.se/x", "Två", "https://www.b.se/", "Tre", "https://new.se/x"}));
    // The log gets the pair as it was before the update, followed by an empty line, which the last
    // "" stands for.
    QCOMPARE(p->read("Raderat.txt"), TestFolder::listBytes({"Tre", "http://old.se/x", ""}));
    QCOMPARE(model->entries().count(), 3);
}

void FolderLinksTest::updateRefusals_data()
{
    QTest::addColumn<QString>("link");   // the link the check saw
    QTest::addColumn<QString>("newLink");
    QTest::addColumn<int>("status");

    QTest::newRow("changed since the check") << "http://other.se" << "https://new.se" << int(UpdateStatus::Gone);
    // List files are stored in Windows-1252, which has no Ω, so the new link cannot be written
    // without loss.
    QTest::newRow("outside the code page") << "http://old.se/x" << "https://new.se/Ω" << int(UpdateStatus::Failed);
    // A list is read as alternating description and link lines. A break inside a link would add a
    // line and put the pairs after it out of step.
    QTest::newRow("a line break") << "http://old.se/x" << "https://new.se/\r\nx" << int(UpdateStatus::Failed);
}

void FolderLinksTest::updateRefusals()
{
    QFETCH(QString, link);
    QFETCH(QString, newLink);
    QFETCH(int, status);
    const QByteArray before = p->read(kA);
    const UpdateOutcome o = FolderLinks(*model, folder).updateLink({"A", {"Ett", link}}, newLink);
    QCOMPARE(int(o.status), status);
    // A refusal must leave both files alone: the list keeps its bytes, and no log appears for an
    // update that did not happen.
    QCOMPARE(p->read(kA), before);
    QVERIFY(!p->exists("Raderat.txt"));
}

void FolderLinksTest::removesFromAListNotShown()
{
    const RemoveOutcome o = FolderLinks(*model, folder).remove({"B", {"Fyra", "HTTP://B.SE"}});
    QCOMPARE(int(o.status), int(RemoveStatus::Removed));
    QCOMPARE(p->read(kB), TestFolder::listBytes({"Fem", "mailto:a@b.se"}));
    QCOMPARE(p->read("Raderat.txt"), TestFolder::listBytes({"Fyra", "HTTP://B.SE", ""}));
    // init() selected list A, so taking a pair out of B leaves these rows as they were. They are
    // in sorted order, while the file has "Två" before "Tre".
    QCOMPARE(model->entries().items(), (QStringList{"Ett", "Tre", "Två"}));
}

void FolderLinksTest::removesFromTheShownListThroughItsEntryList()
{
    const RemoveOutcome o = FolderLinks(*model, folder).remove({"A", {"Två", "https://www.b.se/"}});
    QCOMPARE(int(o.status), int(RemoveStatus::Removed));
    // Here the pair belongs to the selected list, so the model's rows have to follow the file;
    // otherwise a later command on a row would mean another pair.
    QCOMPARE(model->entries().items(), (QStringList{"Ett", "Tre"}));
    QCOMPARE(p->read(kA), TestFolder::listBytes({"Ett", "http://old.se/x", "Tre", "http://old.se/x"}));
    // The folder's other lists, gone from the model's view, keep their entries.
    QCOMPARE(int(FolderLinks(*model, folder).remove({"Saknas", {"X", "y"}}).status), int(RemoveStatus::ListMissing));
}

void FolderLinksTest::findsDuplicatesAcrossLists()
{
    const DuplicateScan scan = scanDuplicates(FolderLinks(*model, folder));
    QVERIFY(!scan.error.failed());
    QStringList groups;
    for (const DuplicateGroup& g : scan.groups) {
        QStringList members;
        // A group holds indexes into the scan, not entries; entry(i) turns an index into its list
        // name and pair.
        for (qsizetype i : g.members)
            members << scan.entry(i).list + "/" + scan.entry(i).entry.description;
        groups << members.join(' ');
    }
    QCOMPARE(groups, (QStringList{"A/Ett A/Tre", "A/Två B/Fyra"}));
}

void FolderLinksTest::removeAtTakesExactlyThePairsAtTheirPlaces_data()
{
    // B has two copies of one pair; the scan's members are Ett and Tre of A, then Två of
    // A and the two Fyra of B.
    QTest::addColumn<QByteArray>("listB");
    QTest::addColumn<QList<int>>("members");
    QTest::addColumn<int>("outside"); // 0: nothing, 1: B added to, 2: B removed
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QByteArray>("log");
    // With this list the scan numbers its members Ett 0, Tre 1, Två 2 and the two Fyra 3 and 4.
    // "Fem" has no partner and takes no number, so 4 means the copy at the end of the file.
    const QByteArray b = TestFolder::listBytes({"Fyra", "HTTP://B.SE", "Fem", "mailto:a@b.se", "Fyra", "HTTP://B.SE"});
    const QByteArray logged = TestFolder::listBytes({"Fyra", "HTTP://B.SE", ""});
    QTest::newRow("the second copy") << b << QList<int>{4} << 0
                                     << TestFolder::listBytes({"Fyra", "HTTP://B.SE", "Fem", "mailto:a@b.se"}) << logged;
    // The chopped two bytes are the last CR LF. The remaining copy must still end without them,
    // since a removal may not touch bytes outside the pair it takes.
    QTest::newRow("the first, the last line without its line end")
        << b.chopped(2) << QList<int>{3} << 0 << TestFolder::listBytes({"Fem", "mailto:a@b.se", "Fyra"}) + "HTTP://B.SE"
        << logged;
    // Two equal pairs give two equal log records, one for each copy removed.
    QTest::newRow("both copies") << b << QList<int>{3, 4} << 0 << TestFolder::listBytes({"Fem", "mailto:a@b.se"})
                                 << logged + logged;
    // The outside pair is added at the end, so the place of the copy would still be right; the
    // removal is refused all the same, because the file differs from the one that was read.
    QTest::newRow("changed since the reading") << b << QList<int>{4} << 1
                                               << b + TestFolder::listBytes({"Ny", "http://ny.se/"}) << QByteArray();
    QTest::newRow("gone since the reading") << b << QList<int>{4} << 2 << QByteArray() << QByteArray();
}

void FolderLinksTest::removeAtTakesExactlyThePairsAtTheirPlaces()
{
    QFETCH(QByteArray, listB);
    QFETCH(QList<int>, members);
    QFETCH(int, outside);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, log);
    p->write(kB, listB);
    const DuplicateScan scan = scanDuplicates(FolderLinks(*model, folder));
    QCOMPARE(scan.size(), 5);
    QList<qint64> places;
    for (const int i : members) {
        QCOMPARE(scan.entry(i).list, "B");
        places << scan.placeOf(i);
    }
    // The outside change is made between the scan and the removal, the moment when recorded places
    // can go stale. For this case the column "after" serves both as the new content and as the
    // expected result.
    if (outside == 1)
        p->write(kB, after);
    else if (outside == 2)
        QVERIFY(QFile::remove(p->path(kB)));
    FolderLinks links(*model, folder);
    QCOMPARE(links.stillAsRead(scan.listRead(members.first())), outside == 0);
    // One reading is enough for the call because the members were checked above to belong to B.
    // The places count only together with that reading.
    const PlacedOutcome o = links.removeAt(scan.listRead(members.first()), places);
    QCOMPARE(int(o.status), int(outside == 0 ? PlacedStatus::Removed : PlacedStatus::Changed));
    // A list deleted outside must stay deleted; the refused removal may not create it again.
    QCOMPARE(p->exists(kB), outside != 2);
    if (outside != 2)
        QCOMPARE(p->read(kB), after);
    QCOMPARE(p->exists("Raderat.txt"), !log.isEmpty());
    if (!log.isEmpty())
        QCOMPARE(p->read("Raderat.txt"), log);
}

void FolderLinksTest::removeAtFromTheShownListIsNotUndone()
{
    // A pair the shown list got from the add routine, copied in the list by another
    // writer: the model puts back the pairs it added when it finds its file replaced,
    // but not a copy taken out on purpose.
    QCOMPARE(int(model->add("Sex", "http://sex.se/").status), int(AddStatus::Added));
    // This copy is written straight to the file, so the model knows of one "Sex" while the file
    // holds two.
    QVERIFY(!store::appendEntry(p->path(kA), "Sex", "http://sex.se/").failed());
    const DuplicateScan scan = scanDuplicates(FolderLinks(*model, folder));
    qsizetype first = -1;
    for (qsizetype i = 0; i < scan.size() && first < 0; ++i)
        if (scan.entry(i).entry.description == "Sex")
            first = i;
    QVERIFY(first >= 0);
    FolderLinks links(*model, folder);
    // Both copies are in one group and stand next to each other in the scan, so first + 1 is the
    // second one.
    QCOMPARE(int(links.removeAt(scan.listRead(first), {scan.placeOf(first), scan.placeOf(first + 1)}).status),
             int(PlacedStatus::Removed));
    // The look at the disk comes after the removal on purpose: this is where the model could take
    // "Sex" for a lost pair and append it again. The bytes must equal those init() wrote.
    QVERIFY(model->followDisk());
    QCOMPARE(p->read(kA), TestFolder::listBytes({"Ett", "http://old.se/x", "Två", "https://www.b.se/", "Tre",
                                                  "http://old.se/x"}));
    QCOMPARE(model->entries().items(), (QStringList{"Ett", "Tre", "Två"}));
}

void FolderLinksTest::scanKeepsTheKeyRules_data()
{
    // The scan makes its keys from the list file's bytes: the rules hold there too.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("Swedish host in capitals") << "http://www.ÅÄÖ.se/x/" << "https://åäö.se/x" << true;
    QTest::newRow("blanks around, no-break space") << "\u00a0 http://a.se " << "http://a.se" << true;
    // Folding stops at the host: the same letters in another case after it may name another page.
    QTest::newRow("path case counts") << "http://a.se/Ö" << "http://a.se/ö" << false;
    QTest::newRow("mailto exact") << "mailto:a@b.se" << "mailto:a@b.se" << true;
}

void FolderLinksTest::scanKeepsTheKeyRules()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    p->write(kA, TestFolder::listBytes({"Ett", a}));
    p->write(kB, TestFolder::listBytes({"Två", b}));
    const DuplicateScan scan = scanDuplicates(FolderLinks(*model, folder));
    // With one link in each list there can be one group of two or none.
    QCOMPARE(scan.groups.size(), same ? 1 : 0);
    if (same)
        QCOMPARE(scan.entry(1).entry, (store::Entry{"Två", b}));
}

void FolderLinksTest::planSortsLinksByCheck()
{
    p->write("Länkar/Mapp/C.ini", TestFolder::listBytes({"Finns", "file://" + p->path(kA), "Borta",
                                                          p->path("Länkar/Mapp/nej.txt"), "Disk", "C:\\a.txt"}));
    QList<FolderEntry> entries;
    QVERIFY(!FolderLinks(*model, folder).read(entries).failed());
    const LinkCheckPlan plan = LinkCheckPlan::make(entries);
    QCOMPARE(plan.addresses, (QStringList{"http://old.se/x", "https://www.b.se/", "http://old.se/x", "HTTP://B.SE"}));
    QCOMPARE(plan.paths.size(), 2);
    QCOMPARE(int(plan.paths[0].second), int(LinkState::PathExists));
    QCOMPARE(int(plan.paths[1].second), int(LinkState::PathMissing));
    QCOMPARE(plan.notChecked, 2); // mailto: and a drive path
}

void FolderLinksTest::scanGroupsExactlyTheLinksOfOneKey()
{
    // Links made of the pieces the key rules look at, in any order: the scan, which finds
    // the pieces in the file's bytes its own way, groups exactly the links whose keys are
    // equal, and every such link.
    QRandomGenerator random(7);
    const QStringList pieces{"http://", "HTTPS://", "www.", "WWW.", "a", "B", "Å", "ö", ":80", ":443", ":",
                             ":8080", "/", "//", "?", "#", " ", "\u00a0", "x", "É", "mailto:", ".", "\t"};
    QStringList lines;
    QHash<QString, int> links;
    for (int i = 0; i < 20000; ++i) {
        QString link;
        // The upper bound is exclusive: a link has one to eight pieces.
        for (int n = random.bounded(1, 9); n > 0; --n)
            link += pieces[random.bounded(int(pieces.size()))];
        lines << QString::number(i) << link;
        // A link with an empty key has no page to compare and must not be grouped, so it is left
        // out of the expected counts.
        if (const QString key = pagekey::key(link); !key.isEmpty())
            ++links[key];
    }
    p->write(kA, TestFolder::listBytes(lines));
    // B is emptied so that its two links cannot join a group and upset the counts.
    p->write(kB, QByteArray());
    int groups = 0;
    int members = 0;
    for (auto it = links.cbegin(); it != links.cend(); ++it)
        if (it.value() > 1)
            ++groups, members += it.value();

    const DuplicateScan scan = scanDuplicates(FolderLinks(*model, folder));
    QSet<QString> seen;
    for (const DuplicateGroup& g : scan.groups) {
        const QString key = pagekey::key(scan.entry(g.members.first()).entry.link);
        // A key met twice would mean that the links of one page were split over two groups.
        QVERIFY2(!seen.contains(key), qPrintable(key));
        seen.insert(key);
        for (const qsizetype i : g.members)
            QCOMPARE(pagekey::key(scan.entry(i).entry.link), key);
        members -= int(g.members.size());
    }
    QCOMPARE(int(scan.groups.size()), groups);
    // The checks prove equality together: one key per group, no key twice, and the expected number
    // of groups. With the member total counted down to zero, no link was left out of its group.
    QCOMPARE(members, 0);
}

QTEST_MAIN(FolderLinksTest)
#include "tst_folderlinks.moc"

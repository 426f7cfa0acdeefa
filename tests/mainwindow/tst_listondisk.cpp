// The shown entry list follows its list file when another writer changes it on disk,
// keeping the selected entry selected and the texts typed into the two fields.
#include "support/controls.h"
#include "support/program.h"

#include "store/listfile.h"

#include <QSaveFile>
#include <QtTest>

namespace {

const QString kHem = QStringLiteral("Länkar/Standard/Hem.ini");

// What another writer does to the list file.
enum class Change { Append, Remove, ReplaceFromOutside };

} // namespace

Q_DECLARE_METATYPE(Change)

class ListOnDiskTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followsChange_data();
    void followsChange();
};

void ListOnDiskTest::followsChange_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("another writer adds") << Change::Append << QStringList{"Alfa", "Beta", "Cesar", "Ny", "Ånej"};
    QTest::newRow("another writer removes") << Change::Remove << QStringList{"Beta", "Cesar", "Ny"};
    // The outside program saved a copy read before this window's add: the add is put back.
    QTest::newRow("an outside program replaces the file")
        << Change::ReplaceFromOutside << QStringList{"Alfa", "Beta", "Cesar", "Extern", "Ny"};
}

void ListOnDiskTest::followsChange()
{
    QFETCH(Change, change);
    QFETCH(QStringList, shown);
    TestProgram p;
    const QByteArray before =
        TestProgram::listBytes({"Alfa", "http://a.se", "Beta", "http://b.se", "Cesar", "http://c.se"});
    p.write(kHem, before);
    frmlänkar& w = p.start();
    const MainControls c = ui(w);
    c.txtbeskrivning->setText("Ny");
    c.txtlänk->setText("http://ny.se");
    c.cmdläggtill->click();
    QCOMPARE(c.List1->count(), 4);

    c.List1->setListIndex(c.List1->items().indexOf("Cesar"));
    c.txtbeskrivning->setText("Halvskriven");
    c.txtlänk->setText("http://halv");

    const QString path = p.path(kHem);
    switch (change) {
    case Change::Append:
        QVERIFY(!store::appendEntry(path, QStringLiteral("Ånej"), QStringLiteral("http://å.se")).failed());
        break;
    case Change::Remove:
        QVERIFY(!store::removeEntries(path, QStringLiteral("Alfa")).failed());
        break;
    case Change::ReplaceFromOutside: {
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before + TestProgram::listBytes({"Extern", "http://e.se"}));
        QVERIFY(file.commit());
        break;
    }
    }

    QTRY_COMPARE(c.List1->items(), shown);
    QCOMPARE(c.List1->text(), QStringLiteral("Cesar"));
    QCOMPARE(c.txtbeskrivning->text(), QStringLiteral("Halvskriven"));
    QCOMPARE(c.txtlänk->text(), QStringLiteral("http://halv"));
    // Every entry shown is in the file.
    store::ListContent content;
    QVERIFY(!store::readEntries(path, content).failed());
    QStringList inFile;
    for (const store::Entry& e : std::as_const(content.entries))
        inFile.append(e.description);
    inFile.sort(Qt::CaseInsensitive);
    QCOMPARE(inFile, shown);
}

QTEST_MAIN(ListOnDiskTest)
#include "tst_listondisk.moc"

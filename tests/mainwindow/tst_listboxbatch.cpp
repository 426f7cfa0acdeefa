// A run of adds to a sorted list box, put in place when the run ends.
#include "mainwindow/listbox.h"

#include <QtTest>

class ListBoxBatchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void batchEndsSortedAndKeepsTheSelection();
};

void ListBoxBatchTest::batchEndsSortedAndKeepsTheSelection()
{
    ListBox list(true);
    list.setItems({"b", "d"});
    list.insertItem(0, "zz på toppen");
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    list.setListIndex(2);
    clicks = 0;

    list.beginBatch();
    list.beginBatch();
    for (const QString t : {"ö", "a", "c", "B"})
        list.addItem(t);
    QVERIFY(list.containsIgnoringCase("Ö"));
    list.endBatch();
    QCOMPARE(list.count(), 7); // an inner end sorts nothing yet
    QCOMPARE(list.item(6), QStringLiteral("B"));
    list.endBatch();

    // An item put at the top stays there; the rest is in order, new among old.
    QCOMPARE(list.items(), (QStringList{"zz på toppen", "a", "B", "b", "c", "d", "ö"}));
    QCOMPARE(list.text(), QStringLiteral("d"));
    QCOMPARE(clicks, 0);
    list.addItem("bb");
    QCOMPARE(list.item(4), QStringLiteral("bb"));
}

QTEST_MAIN(ListBoxBatchTest)
#include "tst_listboxbatch.moc"

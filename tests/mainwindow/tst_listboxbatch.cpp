// A run of adds to a sorted list box, put in place when the run ends.
#include "widgets/listbox.h"

#include <QAbstractItemModelTester>
#include <QtTest>

class ListBoxBatchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void batchEndsSortedAndKeepsTheSelection();
};

void ListBoxBatchTest::batchEndsSortedAndKeepsTheSelection()
{
    ListBox list(true);
    // The views hear of the batch's rows in one range when it ends; every signal must
    // agree with the rows the model reports.
    QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.setItems({"b", "d"});
    int clicks = 0;
    list.onClick = [&] { ++clicks; };
    list.setListIndex(1);
    clicks = 0;

    list.beginBatch();
    list.beginBatch();
    for (const QString t : {"ö", "a", "c", "y", "x"})
        list.addItem(t);
    // Rows the views have not been told of yet change without a signal.
    list.removeItem(6);
    list.setItemText(5, "B");
    QVERIFY(list.containsIgnoringCase("Ö"));
    QVERIFY(!list.containsIgnoringCase("x") && !list.containsIgnoringCase("y"));
    list.endBatch();
    QCOMPARE(list.count(), 6); // an inner end sorts nothing yet
    QCOMPARE(list.item(5), QStringLiteral("B"));
    list.endBatch();

    // New among old, in order.
    QCOMPARE(list.items(), (QStringList{"a", "B", "b", "c", "d", "ö"}));
    QCOMPARE(list.model()->rowCount(), 6);
    QCOMPARE(list.text(), QStringLiteral("d"));
    QCOMPARE(clicks, 0);
    list.addItem("bb");
    QCOMPARE(list.item(3), QStringLiteral("bb"));
}

QTEST_MAIN(ListBoxBatchTest)
#include "tst_listboxbatch.moc"

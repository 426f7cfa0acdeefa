// setup.ini: what each content does to the tray option, and what the exit writes.
#include "store/setup.h"
#include "support/program.h"

#include <QtTest>

// Gives readTrayOption a setup.ini of each content and compares the answer, then compares the
// exact bytes writeTrayOption leaves. Reading has three outcomes, true, false and no value, which
// the table folds into one int. Each test function makes a TestProgram of its own, so a row starts
// without the setup.ini of the row before.
class SetupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheOption_data();
    void readsTheOption();
    void writesTrueOrFalseWithCrLf();
};

void SetupTest::readsTheOption_data()
{
    QTest::addColumn<QByteArray>("content"); // "<missing>" for no file
    QTest::addColumn<int>("expected");       // 0 false, 1 true, -1 unchanged
    QTest::newRow("missing") << QByteArray("<missing>") << 0;
    // An empty file gives no value at all, while a missing file or a folder of that name reads as
    // false.
    QTest::newRow("empty") << QByteArray() << -1;
    QTest::newRow("False") << QByteArray("False\r\n") << 0;
    QTest::newRow("True") << QByteArray("True\r\n") << 1;
    QTest::newRow("lower case") << QByteArray("true") << 1;
    QTest::newRow("first field only") << QByteArray("False,True\r\n") << 0;
    QTest::newRow("number") << QByteArray("-1\r\n") << 1;
    QTest::newRow("zero") << QByteArray("0\r\n") << 0;
    // The length 8 is needed: without it the array would end at the zero byte, after five bytes.
    QTest::newRow("garbage") << QByteArray("\x01\xff\x80zz\x00yy", 8) << -1;
    QTest::newRow("folder") << QByteArray("<folder>") << 0;
    // The first line decides, however much follows it.
    QTest::newRow("over a megabyte, True first")
        << QByteArray("True\r\n") + QByteArray("False\r\n").repeated(200000) << 1;
    // 3 + 200000 * 6 bytes, about 1.2 million, and everything after the first line says the
    // opposite of it.
    QTest::newRow("over a megabyte, 0 first")
        << QByteArray("0\r\n") + QByteArray("True\r\n").repeated(200000) << 0;
}

void SetupTest::readsTheOption()
{
    QFETCH(QByteArray, content);
    QFETCH(int, expected);
    TestProgram p;
    // The two marker texts are compared before anything is written; for "<missing>" neither branch
    // runs and no file is made.
    if (content == "<folder>")
        QDir(p.dir.path()).mkdir("setup.ini");
    else if (content != "<missing>")
        p.write("setup.ini", content);
    const std::optional<bool> got = setup::readTrayOption(p.path("setup.ini"));
    // An empty optional becomes -1, so "no value" cannot pass for false, which is 0.
    QCOMPARE(got.has_value() ? int(*got) : -1, expected);
}

void SetupTest::writesTrueOrFalseWithCrLf()
{
    TestProgram p;
    QVERIFY(!setup::writeTrayOption(p.path("setup.ini"), true).failed());
    QCOMPARE(p.read("setup.ini"), QByteArray("True\r\n"));
    // Written over the file from the first call; the comparison shows that the old text is
    // replaced and not added to.
    QVERIFY(!setup::writeTrayOption(p.path("setup.ini"), false).failed());
    QCOMPARE(p.read("setup.ini"), QByteArray("False\r\n"));
}

QTEST_GUILESS_MAIN(SetupTest)
#include "tst_setup.moc"

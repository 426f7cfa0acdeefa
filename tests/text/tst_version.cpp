// The running version's texts, the published key of a version file, and the textual
// comparison that decides whether it is newer.
#include "text/version.h"

#include <QtTest>

// Runs the version helpers over data tables: which key the first line of a version file gives, and
// how such a key stands against the running one. Each slot ending in _data fills the rows for the
// slot it is named after, and Qt Test runs that slot once per row. The extracted key goes straight
// on to the form check, so one row covers both steps. The comparison rows are all measured against
// the running key, 170.
class VersionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runningVersion();
    void publishedKey_data();
    void publishedKey();
    void comparison_data();
    void comparison();
};

void VersionTest::runningVersion()
{
    QCOMPARE(version::shown(), QString("1.70"));
    QCOMPARE(version::key(), QString("170"));
}

void VersionTest::publishedKey_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("key");
    // ok says that a line could be read, wellFormed that its key is usable. Only the empty file
    // fails the first.
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("wellFormed");

    QTest::newRow("plain") << QByteArray("171") << "171" << true << true;
    QTest::newRow("cr lf") << QByteArray("171\r\n") << "171" << true << true;
    QTest::newRow("unix line end") << QByteArray("171\n180\n") << "171" << true << true;
    QTest::newRow("fields after a comma") << QByteArray("171,2005-07-01,x\r\n") << "171" << true << true;
    QTest::newRow("blanks around") << QByteArray(" \t171 \r\n") << "171" << true << true;
    // The line before the first CR LF is empty, so the key is too; 171 on the second line is not
    // looked for.
    QTest::newRow("only the first line") << QByteArray("\r\n171\r\n") << "" << true << false;
    QTest::newRow("empty file") << QByteArray() << "" << false << false;
    QTest::newRow("html page") << QByteArray("<!DOCTYPE html>\n<html>") << "<!DOCTYPE html>" << true << false;
    QTest::newRow("binary") << QByteArray("\x01\xff\x80", 3) << QString::fromUtf8("\x01\u00ff\u20ac") << true
                            << false;
    QTest::newRow("dotted") << QByteArray("1.71") << "1.71" << true << false;
    QTest::newRow("long line") << QByteArray(100000, '9') << QString(100000, '9') << true << true;
}

void VersionTest::publishedKey()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, key);
    QFETCH(bool, ok);
    QFETCH(bool, wellFormed);

    // Starts as the opposite of the expected value, so a call that leaves the flag untouched
    // fails.
    bool readOk = !ok;
    const QString got = version::publishedKey(data, &readOk);
    QCOMPARE(got, key);
    QCOMPARE(readOk, ok);
    QCOMPARE(version::isWellFormedKey(got), wellFormed);
}

void VersionTest::comparison_data()
{
    QTest::addColumn<QString>("published");
    QTest::addColumn<bool>("newer");
    QTest::addColumn<QString>("text");

    QTest::newRow("same") << "170" << false << "Nyaste version: 1.70";
    QTest::newRow("next") << "171" << true << "Nyaste version: 1.71";
    QTest::newRow("next major") << "200" << true << "Nyaste version: 2.00";
    QTest::newRow("older") << "169" << false << "Nyaste version: 1.69";
    // Compared as texts: 1000 sorts before 170, and 1700 after it (170 is its beginning).
    QTest::newRow("four digits, smaller text") << "1000" << false << "Nyaste version: 1.00";
    QTest::newRow("running key as beginning") << "1700" << true << "Nyaste version: 1.00";
    // The text joins the first character and the last two: 1700 gives 1.00, and 17 gives 1.17, its
    // 1 used twice.
    QTest::newRow("beginning of the running key") << "17" << false << "Nyaste version: 1.17";
}

void VersionTest::comparison()
{
    QFETCH(QString, published);
    QFETCH(bool, newer);
    QFETCH(QString, text);

    QCOMPARE(version::isNewer(published, version::key()), newer);
    QCOMPARE(version::newestText(published), text);
}

QTEST_MAIN(VersionTest)
#include "tst_version.moc"

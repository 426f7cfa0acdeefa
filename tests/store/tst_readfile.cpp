// Reading a whole file: the content whole, or an error and nothing.
#include "store/fileops.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

// Checks that store::readFile gives the content whole, or an error code and an empty buffer. One
// test writes files of chosen sizes and reads them back with and without a limit; the other reads
// a /proc file, where the size reported beforehand is no help.
class ReadFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsWholeFile_data();
    void readsWholeFile();
    void fileWithoutKnownSize();
};

void ReadFileTest::readsWholeFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<int>("error");
    // -1 stands for no limit.
    QTest::newRow("empty") << 0 << qint64(-1) << 0;
    QTest::newRow("several reads long") << 300001 << qint64(-1) << 0;
    // The limit itself is allowed: 1000 bytes pass, 1001 give EFBIG.
    QTest::newRow("at the limit") << 1000 << qint64(1000) << 0;
    QTest::newRow("over the limit") << 1001 << qint64(1000) << EFBIG;
}

void ReadFileTest::readsWholeFile()
{
    QFETCH(int, size);
    QFETCH(qint64, maxBytes);
    QFETCH(int, error);
    QTemporaryDir dir;
    const QString path = dir.filePath("f");
    QByteArray content(size, Qt::Uninitialized);
    // The pattern repeats only after 256 bytes, so content shifted by a few bytes shows.
    for (int i = 0; i < size; ++i)
        content[i] = char(i * 7 % 256);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    // Old content must be replaced, and emptied on an error.
    QByteArray out("stale");
    const store::Error err = store::readFile(path, out, maxBytes);
    QCOMPARE(err.code, error);
    QCOMPARE(out, error ? QByteArray() : content);
}

// A file whose size the system reports as 0 is read to its real end all the same.
void ReadFileTest::fileWithoutKnownSize()
{
    const QString path = QStringLiteral("/proc/self/cmdline");
    if (!QFile::exists(path))
        QSKIP("no /proc here");
    QByteArray out;
    QCOMPARE(store::readFile(path, out).code, 0);
    QVERIFY(out.contains("test_store_readfile"));
    // The reported size of 0 would pass a limit of 4, so the bytes actually read have to be
    // counted.
    QCOMPARE(store::readFile(path, out, 4).code, EFBIG);
    QCOMPARE(out, QByteArray());
}

QTEST_GUILESS_MAIN(ReadFileTest)
#include "tst_readfile.moc"

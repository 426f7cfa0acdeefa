// The blocking HTTP download against a server on the loopback address.
#include "platform/downloader.h"
#include "support/httpserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class DownloaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void downloadsWholeFile();
    void failureLeavesNoFile_data();
    void failureLeavesNoFile();
    void failureKeepsOlderFile();
};

namespace {

// "<missing>" keeps an absent file apart from one that was downloaded empty.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

void DownloaderTest::downloadsWholeFile()
{
    LoopbackHttpServer server;
    const QByteArray body("171,Lomvirexta\r\nmore lines\r\n");
    server.serve("/program/v.txt", body);
    QTemporaryDir dir;
    const QString target = dir.filePath("_version.tmp");

    QtDownloader downloader;
    QVERIFY(downloader.download(QUrl(server.base() + "/program/v.txt"), target, 5000));
    QCOMPARE(contentOf(target), body);
    // One request is expected: a successful download must not ask the server twice.
    QCOMPARE(server.requests(), QStringList{"/program/v.txt"});
    // Nothing but the file itself is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"_version.tmp"});
}

// Each row makes the download fail in a different way. The mode is stored as int, which needs no
// metatype declaration, and is cast back in the test.
void DownloaderTest::failureLeavesNoFile_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("noServer");
    QTest::addColumn<int>("timeoutMs");

    using M = LoopbackHttpServer::Mode;
    QTest::newRow("not found") << int(M::Serve) << "/missing.txt" << false << 5000;
    QTest::newRow("no server") << int(M::Serve) << "/v.txt" << true << 5000;
    QTest::newRow("garbage instead of http") << int(M::Garbage) << "/v.txt" << false << 5000;
    // The time-out is longer here so that the size limit, not the clock, can end the endless body.
    QTest::newRow("body over the size limit") << int(M::Endless) << "/v.txt" << false << 20000;
    // Nothing but the time-out can end this one, so it is kept short.
    QTest::newRow("server never answers") << int(M::Hang) << "/v.txt" << false << 400;
}

void DownloaderTest::failureLeavesNoFile()
{
    QFETCH(int, mode);
    QFETCH(QString, path);
    QFETCH(bool, noServer);
    QFETCH(int, timeoutMs);

    LoopbackHttpServer server;
    server.serve("/v.txt", "171\r\n");
    server.setMode(LoopbackHttpServer::Mode(mode));
    // Without a server the address is a loopback one where nothing listens, so the connection
    // itself fails.
    const QString base = noServer ? closedLoopbackAddress() : server.base();
    QTemporaryDir dir;
    const QString target = dir.filePath("_version.tmp");

    QElapsedTimer clock;
    clock.start();
    QtDownloader downloader;
    QVERIFY(!downloader.download(QUrl(base + path), target, timeoutMs));
    // The call ends at its time-out at the latest (with room for a slow machine).
    QVERIFY2(clock.elapsed() < timeoutMs + 3000, qPrintable(QString::number(clock.elapsed())));
    // Hidden files count too, so a partial or temporary file left behind would be noticed.
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A failed download must leave an existing target as it was, which means the file may not be
// truncated before the new content has arrived.
void DownloaderTest::failureKeepsOlderFile()
{
    LoopbackHttpServer server;
    QTemporaryDir dir;
    const QString target = dir.filePath("_version.tmp");
    {
        // The inner scope closes the file, so its content is on disk and no handle is open when
        // the download starts.
        QFile f(target);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("170\r\n");
    }
    QtDownloader downloader;
    QVERIFY(!downloader.download(QUrl(server.base() + "/missing.txt"), target, 5000));
    QCOMPARE(contentOf(target), QByteArray("170\r\n"));
}

// The application object made here provides the event handling that Qt's network classes rely on.
QTEST_MAIN(DownloaderTest)
#include "tst_downloader.moc"

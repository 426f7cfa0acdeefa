// One running copy per program folder: a second start brings the running copy's window
// forward and ends without writing anything; a socket left by a copy that crashed keeps
// no later start from running.
#include "platform/singleinstance.h"
#include "support/program.h"

#include <QDirIterator>
#include <QProcess>
#include <QtTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Every file under folder with its size and time of change.
QStringList snapshot(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        out.append(f.filePath() + ' ' + QString::number(f.size()) + ' '
                   + QString::number(f.lastModified().toMSecsSinceEpoch()));
    }
    out.sort();
    return out;
}

// What a crash leaves: a socket file that nobody listens on.
bool leaveStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// Starts the program copied into p's folder.
void startProgram(QProcess& program, const TestProgram& p)
{
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setWorkingDirectory(QDir::tempPath());
    program.start(p.path("lomvirexta"), {});
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondStartRaisesFirstWindow();
    void secondProgramEndsWritingNothing();
};

void SingleInstanceTest::secondStartRaisesFirstWindow()
{
    QTemporaryDir dir;
    QVERIFY(leaveStaleSocket(SingleInstance::socketName(dir.path())));
    QWidget window;
    SingleInstance first(dir.path());
    QVERIFY(!first.otherRunning());
    first.raiseOnRequest(window);
    window.setWindowState(Qt::WindowMinimized);

    SingleInstance second(dir.path());
    QVERIFY(second.otherRunning());
    QVERIFY(second.askToRaise());
    QTRY_VERIFY(window.isVisible());
    QVERIFY(!window.isMinimized());
    // Another folder is another program.
    QTemporaryDir other;
    QVERIFY(!SingleInstance(other.path()).otherRunning());
}

void SingleInstanceTest::secondProgramEndsWritingNothing()
{
    TestProgram p;
    QVERIFY(QFile::copy(LOMVIREXTA_EXE, p.path("lomvirexta")));
    const QString socket = SingleInstance::socketName(p.dir.path());
    QProcess first;
    startProgram(first, p);
    QVERIFY(first.waitForStarted(10000));
    // The socket is there once the window is up.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 20000);
    const QStringList before = snapshot(p.dir.path());

    QProcess second;
    startProgram(second, p);
    QVERIFY2(second.waitForFinished(20000), "the second copy did not end");
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(snapshot(p.dir.path()), before);
    QCOMPARE(first.state(), QProcess::Running);

    // The first copy dies; the next start runs in its place, over the socket it left.
    first.kill();
    QVERIFY(first.waitForFinished(10000));
    QVERIFY(QFileInfo::exists(socket));
    QProcess third;
    startProgram(third, p);
    QVERIFY(third.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(SingleInstance(p.dir.path()).askToRaise(1000), 20000);
    QCOMPARE(third.state(), QProcess::Running);
    third.kill();
    QVERIFY(third.waitForFinished(10000));
}

QTEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"

// The real program under Xvfb: started from a program folder of its own, its window
// found and closed as a user closes it, and the files it left checked.
#include "support/program.h"

#include <QProcess>
#include <QtTest>

class ProgramTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void startsShowsAndEndsInOrder();

private:
    QProcess xvfb_;
    QString display_;
};

void ProgramTest::initTestCase()
{
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        QSKIP("Xvfb is not installed");
    // Xvfb picks a free display and writes its number to the descriptor given.
    xvfb_.setProgram("Xvfb");
    xvfb_.setArguments({"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    xvfb_.start();
    QVERIFY(xvfb_.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(xvfb_.bytesAvailable() > 0 || xvfb_.canReadLine(), 15000);
    display_ = ":" + QString::fromLatin1(xvfb_.readLine()).trimmed();
    QVERIFY(display_.size() > 1);
}

void ProgramTest::cleanupTestCase()
{
    if (xvfb_.state() != QProcess::NotRunning) {
        xvfb_.terminate();
        xvfb_.waitForFinished(5000);
    }
}

void ProgramTest::startsShowsAndEndsInOrder()
{
    TestProgram p;
    const QString exe = p.path("lomvirexta");
    QVERIFY(QFile::copy(LOMVIREXTA_EXE, exe));
    const QByteArray list = TestProgram::listBytes({"Nyheter", "www.nyheter.se"});
    p.write("Länkar/Arbete/Jobb.ini", list);
    p.write("Raderat.txt", "gammal\r\nx\r\n\r\n");

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    env.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setWorkingDirectory(QDir::tempPath());
    program.start(exe, {});
    QVERIFY(program.waitForStarted(10000));

    QProcess closer;
    closer.setProcessEnvironment(env);
    closer.start("python3",
                 {QStringLiteral(TESTS_DIR "/e2e/xclose.py"), "Lomvirexta - Länkar & Genvägar", "30"});
    QVERIFY(closer.waitForFinished(40000));
    QCOMPARE(closer.exitCode(), 0);

    QVERIFY2(program.waitForFinished(20000), "the program did not end after its window was closed");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // The orderly exit ran: the option (off on a first start) written, the log gone.
    QCOMPARE(p.read("setup.ini"), QByteArray("False\r\n"));
    QVERIFY(!p.exists("Raderat.txt"));
    QCOMPARE(p.read("Länkar/Arbete/Jobb.ini"), list);
}

QTEST_GUILESS_MAIN(ProgramTest)
#include "tst_program.moc"

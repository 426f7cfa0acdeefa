// A program folder, and folders and lists in it, whose names are not UTF-8 (a folder
// named in Latin-1): found, shown and written under their own bytes, never in the
// folder the program was started from.
#include "store/fileops.h"
#include "store/nativename.h"
#include "support/controls.h"
#include "support/program.h"

#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(const QByteArray& path)
{
    QByteArray out;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        out.append(buf, n);
    ::close(fd);
    return out;
}

bool writeBytes(const QByteArray& path, const QByteArray& data, mode_t mode = 0644)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, mode);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, data.constData(), size_t(data.size())) == data.size();
    return ::close(fd) == 0 && ok;
}

QStringList entriesOf(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class ProgramFolderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void programStartedFromFolderNamedInLatin1();
    void windowWorksInFolderNamedInLatin1();
};

// The real program, started from a folder "Prögram" named in Latin-1 while the working
// folder is elsewhere, makes its lists in its own folder and nothing where it was
// started from.
void ProgramFolderTest::programStartedFromFolderNamedInLatin1()
{
    QTemporaryDir root, cwd;
    const QByteArray folder = QFile::encodeName(root.path()) + "/Pr\xf6gram";
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    const QByteArray exe = folder + "/lomvirexta";
    if (::link(LOMVIREXTA_EXE, exe.constData()) != 0) {
        QByteArray program;
        QVERIFY(!store::readFile(QStringLiteral(LOMVIREXTA_EXE), program).failed());
        QVERIFY(writeBytes(exe, program, 0755));
    }
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        if (::chdir(QFile::encodeName(cwd.path()).constData()) != 0)
            ::_exit(126);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(exe.constData(), exe.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const QByteArray list = folder + "/L\xc3\xa4nkar/Standard/Standard-lista.ini";
    QDeadlineTimer deadline(60000);
    struct stat st;
    while (::stat(list.constData(), &st) != 0 && !deadline.hasExpired()) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            QFAIL("the program ended by itself");
        QTest::qWait(50);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    QVERIFY2(::stat(list.constData(), &st) == 0, "no list was made in the program folder");
    QCOMPARE(entriesOf(cwd.path()), QStringList());
}

// The window on such a program folder: a folder and a list named in Latin-1 are shown,
// their entries read and written in the files of those very names.
void ProgramFolderTest::windowWorksInFolderNamedInLatin1()
{
    QTemporaryDir root, cwd;
    const QByteArray folder = QFile::encodeName(root.path()) + "/Pr\xf6gram";
    QVERIFY(::mkdir(folder.constData(), 0755) == 0);
    QVERIFY(::mkdir(folder + "/L\xc3\xa4nkar", 0755) == 0);
    QVERIFY(::mkdir(folder + "/L\xc3\xa4nkar/R\xe4kningar", 0755) == 0);
    const QByteArray list = folder + "/L\xc3\xa4nkar/R\xe4kningar/El \xe5r.ini";
    QVERIFY(writeBytes(list, TestProgram::listBytes({"Elräkning", "http://el.se/"})));
    const QString saved = QDir::currentPath();
    QDir::setCurrent(cwd.path());

    FakeServices fakes;
    frmlänkar w(store::decodeNativeName(folder), fakes.services(), QStringLiteral("http://127.0.0.1:1"));
    w.runModal = [](QDialog&) { qWarning("unexpected modal window"); };
    w.Form_Load();
    QCOMPARE(ui(w).combomapplista->items(), QStringList{store::decodeNativeName("R\xe4kningar")});
    QCOMPARE(ui(w).combolista->items(), QStringList{store::decodeNativeName("El \xe5r")});
    QCOMPARE(ui(w).List1->items(), QStringList{"Elräkning"});
    ui(w).txtbeskrivning->setText("Vatten");
    ui(w).txtlänk->setText("http://vatten.se/");
    ui(w).cmdläggtill->click();
    ui(w).List1->setListIndex(ui(w).List1->items().indexOf("Elräkning"));
    ui(w).cmdtabort->click();
    w.avsluta();
    QCOMPARE(fakes.dialogs.texts(), QStringList());
    QDir::setCurrent(saved);

    QCOMPARE(bytesOf(list), TestProgram::listBytes({"Vatten", "http://vatten.se/"}));
    QCOMPARE(bytesOf(folder + "/setup.ini"), QByteArray("False\r\n"));
    QCOMPARE(entriesOf(cwd.path()), QStringList());
}

QTEST_MAIN(ProgramFolderTest)
#include "tst_programfolder.moc"

// Writes that fail or are cut off part-way never leave a list or settings file half
// written: the file holds its old content or its new content, and the routine shows its
// own error message.
#include "support/messages.h"
#include "support/controls.h"
#include "support/program.h"

#include "messages/errorforms.h"
#include "text/cp1252.h"
#include "text/linereader.h"
#include "store/listfile.h"
#include "windows/frmfilmapp.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What a routine run in a child process left behind in that process.
struct ChildOutcome {
    bool exitedNormally = false;
    QStringList boxes;   // texts of the message boxes shown
    int entryCount = -1; // items of the entry list afterwards
};

void writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

QByteArray readAll(int fd)
{
    QByteArray out;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        out.append(buf, n);
    return out;
}

// Runs routine in a forked child with no file allowed to grow beyond limit bytes
// (SIGXFSZ ignored, so that a write beyond it fails with EFBIG instead of ending the
// process). The limit stays in the child.
ChildOutcome runWithFileSizeLimit(TestProgram& p, rlim_t limit, const std::function<void()>& routine)
{
    p.fakes.dialogs.clear();
    int fds[2];
    if (::pipe(fds) != 0)
        qFatal("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0)
        qFatal("fork failed");
    if (pid == 0) {
        ::close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit rl{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
            ::_exit(3);
        routine();
        const QByteArray report = QByteArray::number(ui(p.w()).List1->count()) + '\x1e'
            + p.fakes.dialogs.texts().join(QChar(0x1f)).toUtf8();
        writeAll(fds[1], report);
        ::_exit(0);
    }
    ::close(fds[1]);
    const QByteArray report = readAll(fds[0]);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildOutcome out;
    out.exitedNormally = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const qsizetype sep = report.indexOf('\x1e');
    if (sep >= 0) {
        out.entryCount = report.left(sep).toInt();
        const QString boxes = QString::fromUtf8(report.mid(sep + 1));
        if (!boxes.isEmpty())
            out.boxes = boxes.split(QChar(0x1f));
    }
    return out;
}

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        lines << QStringLiteral("Länk ") + n
              << QStringLiteral("http://exempel.se/sida/") + n + QStringLiteral("?ämne=åäö");
    }
    return lines;
}

// Hidden files left in a folder (a rewrite's temporary file, say).
QStringList hiddenFiles(const QString& dir)
{
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    names.removeIf([](const QString& n) { return !n.startsWith(QLatin1Char('.')); });
    return names;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

enum class Cut { AtStart, Halfway, OneByteShort, Enough };

const QString kList = QStringLiteral("Länkar/Standard/Standard-lista.ini");

} // namespace

Q_DECLARE_METATYPE(Cut)

class WriteFaultsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fileSizeLimitStopsWrite_data();
    void fileSizeLimitStopsWrite();
    void failedImportWriteLeavesTheList_data();
    void failedImportWriteLeavesTheList();
    void killedRewriteLeavesOldOrNewList();
};

void WriteFaultsTest::fileSizeLimitStopsWrite_data()
{
    QTest::addColumn<QString>("routine");
    QTest::addColumn<Cut>("cut");
    for (const char* routine : {"remove", "add", "setup"}) {
        QTest::addRow("%s, limit at the start", routine) << QString(routine) << Cut::AtStart;
        QTest::addRow("%s, limit halfway", routine) << QString(routine) << Cut::Halfway;
        QTest::addRow("%s, limit one byte short", routine) << QString(routine) << Cut::OneByteShort;
        QTest::addRow("%s, limit just enough", routine) << QString(routine) << Cut::Enough;
    }
}

void WriteFaultsTest::fileSizeLimitStopsWrite()
{
    QFETCH(QString, routine);
    QFETCH(Cut, cut);

    TestProgram p;
    const QStringList lines = numberedLines(400);
    p.write(kList, TestProgram::listBytes(lines));
    p.write("setup.ini", "False\r\n");
    frmlänkar& w = p.start();
    QCOMPARE(ui(w).List1->count(), 400);

    QString file;
    QByteArray oldBytes, newBytes;
    qint64 start = 0; // size of the written file when the write begins
    std::function<void()> run;
    if (routine == "remove") {
        file = kList;
        ui(w).List1->setListIndex(200);
        QCOMPARE(ui(w).txtbeskrivning->text(), lines[400]);
        QStringList kept = lines;
        kept.remove(400, 2);
        newBytes = TestProgram::listBytes(kept);
        start = 0; // the new content is written to a file beside the old one
        run = [&w] { ui(w).cmdtabort->click(); };
    } else if (routine == "add") {
        file = kList;
        ui(w).txtbeskrivning->setText(QStringLiteral("Ny länk"));
        ui(w).txtlänk->setText(QStringLiteral("http://exempel.se/ny"));
        newBytes = TestProgram::listBytes(lines + QStringList{"Ny länk", "http://exempel.se/ny"});
        start = p.read(kList).size();
        run = [&w] { ui(w).cmdläggtill->click(); };
    } else {
        file = QStringLiteral("setup.ini");
        ui(w).mnusetup_minimeratray->setChecked(true);
        newBytes = "True\r\n";
        run = [&w] { w.avsluta(); }; // saves the settings first
    }
    oldBytes = p.read(file);
    const qint64 end = start + (newBytes.size() - (routine == "add" ? oldBytes.size() : 0));
    rlim_t limit = 0;
    switch (cut) {
    case Cut::AtStart:
        limit = rlim_t(start);
        break;
    case Cut::Halfway:
        limit = rlim_t(start + (end - start) / 2);
        break;
    case Cut::OneByteShort:
        limit = rlim_t(end - 1);
        break;
    case Cut::Enough:
        limit = rlim_t(end);
        break;
    }

    const ChildOutcome out = runWithFileSizeLimit(p, limit, run);
    QVERIFY(out.exitedNormally);
    const QByteArray now = p.read(file);
    const int listChange = routine == "remove" ? -1 : routine == "add" ? 1 : 0;
    if (cut == Cut::Enough) {
        QCOMPARE(now, newBytes);
        QCOMPARE(out.boxes, QStringList());
        QCOMPARE(out.entryCount, 400 + listChange);
    } else {
        QCOMPARE(now, oldBytes);
        QCOMPARE(out.boxes, QStringList{longErrorText(EFBIG)});
        // The entry list still matches the file.
        QCOMPARE(out.entryCount, 400);
    }
    QCOMPARE(hiddenFiles(p.path("Länkar/Standard")), QStringList());
    QCOMPARE(hiddenFiles(p.path(".")), QStringList());
}

// The imports write their pairs in one whole-file write. When it fails (a full disk,
// here the largest file the process may write), the list keeps what it held, "ny" or
// OK of the same window included, and the window says so once, in its own form.
void WriteFaultsTest::failedImportWriteLeavesTheList_data()
{
    QTest::addColumn<QString>("import");
    QTest::addColumn<QStringList>("boxes");
    const QString tooLarge = messages::shortErrorText(store::Error::fromErrno(EFBIG));
    QTest::newRow("folder") << "folder" << QStringList{tooLarge};
    QTest::newRow("whole file after a line-by-line run") << "whole" << QStringList{tooLarge};
    QTest::newRow("line by line after a line-by-line run") << "lines" << QStringList{tooLarge};
}

void WriteFaultsTest::failedImportWriteLeavesTheList()
{
    QFETCH(QString, import);
    QFETCH(QStringList, boxes);
    TestProgram p;
    frmlänkar& w = p.start();
    QTemporaryDir files;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        QFile f(files.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QByteArray before;
    int entriesBefore = -1;
    ChildOutcome out;
    w.runModal = [&](QDialog& d) {
        auto& f = static_cast<frmfilmapp&>(d);
        d.show();
        const QString data = QStringLiteral(TESTDATA_DIR "/import");
        if (import == "folder") {
            QVERIFY(ui(f).Dir1->setPath(files.path()));
        } else {
            // A first line-by-line run that succeeds: its pairs are the list's content.
            QVERIFY(ui(f).Dir1->setPath(data));
            ui(f).File1->setListIndex(
                int(ui(f).File1->items().indexOf(import == "whole" ? "lines.txt" : "links.html")));
            f.Command4_Click();
            ui(f).File1->setListIndex(
                int(ui(f).File1->items().indexOf(import == "whole" ? "links.html" : "lines.txt")));
        }
        before = p.read(kList);
        entriesBefore = ui(w).List1->count();
        out = runWithFileSizeLimit(p, rlim_t(before.size() + 40), [&] {
            if (import == "lines")
                f.Command4_Click();
            else
                f.Command1_Click();
            // The window stays open after a failure.
            if (!d.isVisible())
                ::_exit(4);
        });
    };
    if (import == "folder")
        ui(w).mnufilmapp->trigger();
    else
        ui(w).mnuimport_fil->trigger();
    QVERIFY(out.exitedNormally);
    QCOMPARE(out.boxes, boxes);
    QCOMPARE(p.read(kList), before);
    QCOMPARE(out.entryCount, entriesBefore);
    QCOMPARE(hiddenFiles(p.path("Länkar/Standard")), QStringList());
}

// A process rewriting a large list file over and over is killed at random moments; each
// time the file must read back as one of the lists it was rewritten to, never a mixture.
void WriteFaultsTest::killedRewriteLeavesOldOrNewList()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Stor lista.ini");
    const int entryCount = 10000;
    const QStringList lines = numberedLines(entryCount);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(store::encodeLines(lines));
    }
    const int kills = 30;
    int removedSoFar = 0;  // the file holds the list less its first removedSoFar entries
    int cutMidRewrite = 0; // kills that left a rewrite's temporary file behind
    QRandomGenerator rng(20261216);
    for (int k = 0; k < kills && removedSoFar < entryCount; ++k) {
        int fds[2];
        QVERIFY(::pipe(fds) == 0);
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            // The child removes the file's first entry, again and again.
            ::close(fds[0]);
            writeAll(fds[1], "r");
            for (;;) {
                QByteArray data;
                if (store::readFile(path, data).failed() || data.isEmpty())
                    ::_exit(1);
                const QString first = cp1252::decode(LineReader(data).next());
                if (store::removeEntries(path, first).failed())
                    ::_exit(2);
            }
        }
        ::close(fds[1]);
        char ready = 0;
        QCOMPARE(::read(fds[0], &ready, 1), ssize_t(1));
        ::close(fds[0]);
        ::usleep(useconds_t(rng.bounded(2000, 150000)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        QVERIFY2(WIFSIGNALED(status), "the rewriting child stopped by itself");

        store::ListContent content;
        QVERIFY(!store::readEntries(path, content).failed());
        QVERIFY(!content.hasUnpaired);
        const int removed = entryCount - int(content.entries.size());
        QVERIFY(removed >= removedSoFar);
        QCOMPARE(fileBytes(path), store::encodeLines(lines.mid(2 * removed)));
        removedSoFar = removed;
        const QStringList leftovers = hiddenFiles(dir.path());
        cutMidRewrite += leftovers.isEmpty() ? 0 : 1;
        for (const QString& name : leftovers)
            QFile::remove(dir.filePath(name));
    }
    qInfo("%d kills survived, %d of them in the middle of a rewrite, %d rewrites done", kills, cutMidRewrite,
          removedSoFar);
    QVERIFY(removedSoFar > 0);
}

QTEST_MAIN(WriteFaultsTest)
#include "tst_writefaults.moc"

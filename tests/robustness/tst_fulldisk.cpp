// A real full disk and a real read-only disk: the program folder lies on a tmpfs of a
// few kilobytes, mounted in a private mount namespace of this test (which needs root,
// or the right to make such a namespace; elsewhere the tests are skipped with the
// reason). Every command that writes meets the disk full: the user gets one clear
// message, every file holds its old content (or, where the command got that far, its
// new content), and nothing else is left behind.
#include "support/controls.h"
#include "support/messages.h"
#include "support/program.h"
#include "windows/frmfilmapp.h"
#include "windows/frmredigera.h"

#include <QApplication>
#include <QDirIterator>
#include <QtTest>

#include <cerrno>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace {

QString namespaceProblem; // why no private mount namespace could be had, or empty

using Files = QMap<QString, QByteArray>;

// Every file under dir (hidden ones too), by relative path; folders end in "/".
Files snapshot(const QString& dir)
{
    Files files;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(dir).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            files.insert(rel + "/", QByteArray());
            continue;
        }
        QFile f(path);
        files.insert(rel, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

// A list of entries whose file is exactly bytes long (a whole number of pages, so that
// the next byte written needs a new page).
QStringList listOfSize(int bytes, const QString& name = QStringLiteral("Länk"))
{
    QStringList lines;
    int size = 0;
    for (int i = 0; size + 60 < bytes; ++i) {
        lines << name + QStringLiteral(" %1").arg(i, 3, 10, QLatin1Char('0'))
              << QStringLiteral("http://exempel.se/%1").arg(i, 3, 10, QLatin1Char('0'));
        size += int(cp(lines[lines.size() - 2]).size() + cp(lines.back()).size()) + 4;
    }
    // The last link padded to the size.
    lines.back() += QString(bytes - size, QLatin1Char('x'));
    return lines;
}

// Fills the file system that holds dir: first every free block, then (when inodes is
// set) every free inode, with files in dir/fyllnad.
void fill(const QString& dir, bool inodes)
{
    QDir(dir).mkdir("fyllnad");
    QFile f(dir + "/fyllnad/block");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray page(4096, 'f');
    while (f.write(page) == page.size()) { }
    f.close();
    struct statvfs st;
    QVERIFY(::statvfs(QFile::encodeName(dir).constData(), &st) == 0);
    QCOMPARE(st.f_bavail, fsblkcnt_t(0));
    for (int i = 0; inodes; ++i) {
        QFile e(dir + QStringLiteral("/fyllnad/%1").arg(i));
        if (!e.open(QIODevice::WriteOnly))
            break;
    }
}

// A program folder on a tmpfs of its own, unmounted at the end.
struct SmallDisk {
    TestProgram p;
    bool mounted = false;

    explicit SmallDisk(const char* options)
    {
        mounted = ::mount("lomvirexta-test", QFile::encodeName(p.dir.path()).constData(), "tmpfs",
                          MS_NOSUID | MS_NODEV, options)
            == 0;
        if (!mounted)
            qWarning("mount failed: %s", std::strerror(errno));
    }
    ~SmallDisk()
    {
        p.window.reset();
        if (mounted)
            ::umount2(QFile::encodeName(p.dir.path()).constData(), MNT_DETACH);
    }
    void makeReadOnly()
    {
        QVERIFY(::mount(nullptr, QFile::encodeName(p.dir.path()).constData(), nullptr,
                        MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr)
                == 0);
    }
};

const QString kList = QStringLiteral("Länkar/Standard/Standard-lista.ini");
const QString kOther = QStringLiteral("Länkar/Standard/Annan.ini");

} // namespace

class FullDiskTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void everyWriteMeetsAFullDisk_data();
    void everyWriteMeetsAFullDisk();
    void readOnlyProgramFolderTellsWhy_data();
    void readOnlyProgramFolderTellsWhy();
};

void FullDiskTest::init()
{
    if (!namespaceProblem.isEmpty())
        QSKIP(qPrintable("needs a private mount namespace (unshare -m, as root): " + namespaceProblem));
}

void FullDiskTest::everyWriteMeetsAFullDisk_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    // Files the command may leave with this new content (the rest keep their old one).
    QTest::addColumn<QStringList>("newContent");
    const QString full = longErrorText(ENOSPC);
    QTest::newRow("add") << "add" << full << QStringList();
    QTest::newRow("edit") << "edit" << full << QStringList{"Raderat.txt"};
    QTest::newRow("remove, log full") << "remove, no log yet" << full << QStringList();
    QTest::newRow("remove, list full") << "remove" << full << QStringList{"Raderat.txt"};
    QTest::newRow("paste") << "paste" << full << QStringList();
    QTest::newRow("setup.ini") << "setup.ini" << full << QStringList();
    // The choose-folder window gives the short form, for its imports as for its own file.
    QTest::newRow("link import") << "link import" << shortErrorText(ENOSPC) << QStringList();
    QTest::newRow("line import") << "line import" << shortErrorText(ENOSPC) << QStringList();
    QTest::newRow("folder import") << "folder import" << shortErrorText(ENOSPC) << QStringList();
    QTest::newRow("filmapp.ini") << "filmapp.ini" << shortErrorText(ENOSPC) << QStringList();
    QTest::newRow("superlink file") << "superlink file" << full << QStringList();
    // The folder and list commands give the short form of the error.
    const QString fullShort = shortErrorText(ENOSPC);
    QTest::newRow("new list") << "new list" << fullShort << QStringList();
    QTest::newRow("rename list") << "rename list" << fullShort << QStringList();
}

void FullDiskTest::everyWriteMeetsAFullDisk()
{
    QFETCH(QString, command);
    QFETCH(QString, message);
    QFETCH(QStringList, newContent);
    SmallDisk disk("size=64k,nr_inodes=64");
    QVERIFY(disk.mounted);
    TestProgram& p = disk.p;
    const QStringList lines = listOfSize(4096);
    p.write(kList, TestProgram::listBytes(lines));
    p.write(kOther, TestProgram::listBytes(listOfSize(4096, "Annan")));
    // The imports fill an empty list only.
    p.write("Länkar/Standard/Tom.ini", QByteArray());
    p.write("setup.ini", "False\r\n");
    p.write("filmapp.ini", cp(QDir::tempPath()) + "\r\n");
    if (command == "remove" || command == "edit")
        p.write("Raderat.txt", "gammal\r\nhttp://gammal/\r\n\r\n");
    // What the imports read lies outside the full disk.
    QTemporaryDir source;
    {
        QFile links(source.filePath("lankar.html"));
        QVERIFY(links.open(QIODevice::WriteOnly));
        links.write("<a href=\"http://ett.se/sida.html\">1</a> http://tva.se/b.html www.tre.se/\r\n");
        QFile(source.filePath("fil.txt")).open(QIODevice::WriteOnly);
        QFile none(source.filePath("tom.html"));
        QVERIFY(none.open(QIODevice::WriteOnly));
        none.write("<p>Inga länkar här.</p>\r\n");
    }
    frmlänkar& w = p.start();
    const bool toEmptyList = command.endsWith("import") || command == "filmapp.ini";
    ui(w).combolista->setListIndex(
        int(ui(w).combolista->items().indexOf(toEmptyList ? "Tom" : "Standard-lista")));
    QCOMPARE(ui(w).List1->count(), toEmptyList ? 0 : lines.size() / 2);
    fill(p.dir.path(), command == "superlink file" || command == "new list");
    const Files before = snapshot(p.dir.path());
    p.fakes.dialogs.clear();

    if (command == "add") {
        ui(w).txtbeskrivning->setText("Ny länk");
        ui(w).txtlänk->setText("http://ny.se/");
        ui(w).cmdläggtill->click();
    } else if (command == "edit") {
        ui(w).List1->setListIndex(3);
        w.runModal = [](QDialog& d) {
            auto& e = static_cast<frmredigera&>(d);
            ui(e).txtlänk->setText("http://andrad.se/");
            ui(e).Command1->click();
        };
        ui(w).cmdredigera->click();
    } else if (command.startsWith("remove")) {
        ui(w).List1->setListIndex(3);
        ui(w).cmdtabort->click();
    } else if (command == "paste") {
        ui(w).List1->setListIndex(3);
        ui(w).mnuklippklistra[0]->trigger();
        ui(w).combolista->setListIndex(ui(w).combolista->items().indexOf("Annan"));
        ui(w).mnuklippklistra[3]->trigger();
    } else if (command.endsWith("import")) {
        w.runModal = [&](QDialog& d) {
            auto& f = static_cast<frmfilmapp&>(d);
            d.show();
            QVERIFY(ui(f).Dir1->setPath(source.path()));
            ui(f).File1->setListIndex(int(ui(f).File1->items().indexOf("lankar.html")));
            if (command == "line import")
                f.Command4_Click();
            else
                f.Command1_Click();
            if (d.isVisible())
                f.Command2_Click();
        };
        if (command == "folder import")
            ui(w).mnufilmapp->trigger();
        else
            ui(w).mnuimport_fil->trigger();
    } else if (command == "setup.ini") {
        ui(w).mnusetup_minimeratray->setChecked(true);
        w.avsluta();
    } else if (command == "filmapp.ini") {
        // A link import of a file without links: filmapp.ini is all it writes.
        w.runModal = [&](QDialog& d) {
            auto& f = static_cast<frmfilmapp&>(d);
            d.show();
            QVERIFY(ui(f).Dir1->setPath(source.path()));
            ui(f).File1->setListIndex(int(ui(f).File1->items().indexOf("tom.html")));
            f.Command1_Click();
        };
        ui(w).mnuimport_fil->trigger();
    } else if (command == "superlink file") {
        ui(w).cmdsuperlänk->click();
    } else if (command == "new list") {
        p.fakes.dialogs.answerInput("Ny");
        ui(w).cmdnylista->click();
    } else if (command == "rename list") {
        p.fakes.dialogs.answerInput("Nytt namn");
        ui(w).cmdändranamn->click();
    }

    QCOMPARE(p.fakes.dialogs.messageTexts().join(" | "), message);
    const Files after = snapshot(p.dir.path());
    QCOMPARE(QStringList(after.keys()), QStringList(before.keys()));
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!newContent.contains(it.key()))
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    }
}

void FullDiskTest::readOnlyProgramFolderTellsWhy_data()
{
    QTest::addColumn<bool>("withLists");
    QTest::addColumn<QString>("command");
    for (const bool withLists : {false, true}) {
        const char* state = withLists ? "lists made before" : "first start";
        for (const char* command : {"add", "new list", "new folder", "superlink file"})
            QTest::addRow("%s, %s", state, command) << withLists << QString(command);
    }
}

// Every command reports the real reason (a read-only file system), not a missing file.
void FullDiskTest::readOnlyProgramFolderTellsWhy()
{
    QFETCH(bool, withLists);
    QFETCH(QString, command);
    SmallDisk disk("size=64k");
    QVERIFY(disk.mounted);
    TestProgram& p = disk.p;
    if (withLists)
        p.write(kList, TestProgram::listBytes({"a", "http://a/"}));
    disk.makeReadOnly();
    frmlänkar& w = p.start();
    p.fakes.dialogs.clear();
    if (command == "add") {
        ui(w).txtbeskrivning->setText("Ny länk");
        ui(w).txtlänk->setText("http://ny.se/");
        ui(w).cmdläggtill->click();
    } else if (command == "new list") {
        p.fakes.dialogs.answerInput("Ny");
        ui(w).cmdnylista->click();
    } else if (command == "new folder") {
        ui(w).cmdmappar->click(); // the folder section open
        p.fakes.dialogs.answerInput("Ny");
        ui(w).cmdnymapp->click();
    } else {
        ui(w).cmdsuperlänk->click();
    }
    const QStringList texts = p.fakes.dialogs.messageTexts();
    QVERIFY2(texts.size() == 1 && texts[0].contains(store::Error::fromErrno(EROFS).text),
             qPrintable(texts.join(" | ")));
}

int main(int argc, char** argv)
{
    // The namespace is made before any thread starts; mounts made in it stay in it.
    if (::unshare(CLONE_NEWNS) != 0)
        namespaceProblem = QString::fromLocal8Bit(std::strerror(errno));
    else if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        namespaceProblem = QString::fromLocal8Bit(std::strerror(errno));
    QApplication app(argc, argv);
    FullDiskTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_fulldisk.moc"

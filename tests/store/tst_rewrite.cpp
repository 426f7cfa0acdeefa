// Whole-file rewrites: a file kept as a symbolic link stays a link, and the temporary
// files of rewrites killed part-way are cleared at the next start, those alone.
#include "store/fileops.h"
#include "store/listfile.h"
#include "support/program.h"

#include <QtTest>

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

QStringList hiddenFiles(const QString& dir)
{
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
    names.removeIf([](const QString& n) { return !n.startsWith(QLatin1Char('.')); });
    names.sort();
    return names;
}

} // namespace

class RewriteTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listKeptAsLinkStaysALink_data();
    void listKeptAsLinkStaysALink();
    void staleTemporaryFilesAreRemovedAtStart();
};

void RewriteTest::listKeptAsLinkStaysALink_data()
{
    QTest::addColumn<QString>("linkTarget"); // as written into the link
    QTest::addColumn<bool>("viaSecondLink");
    QTest::newRow("absolute") << "<abs>" << false;
    QTest::newRow("relative") << "../../Synkad/Jobb.ini" << false;
    QTest::newRow("link to a link") << "<abs>" << true;
}

// A removal (a rewrite) replaces the file the link points to, in that file's folder;
// the link stays a link and no temporary file is left on either side.
void RewriteTest::listKeptAsLinkStaysALink()
{
    QFETCH(QString, linkTarget);
    QFETCH(bool, viaSecondLink);
    TestProgram p;
    p.write("Synkad/Jobb.ini", TestProgram::listBytes({"a", "http://a/", "b", "http://b/"}));
    p.write("Länkar/Standard/Annan.ini", "");
    const QString real = p.path("Synkad/Jobb.ini");
    QString pointed = linkTarget == "<abs>" ? real : linkTarget;
    if (viaSecondLink) {
        QVERIFY(QFile::link(real, p.path("Synkad/Mellan.ini")));
        pointed = p.path("Synkad/Mellan.ini");
    }
    const QString list = p.path("Länkar/Standard/Jobb.ini");
    QVERIFY(::symlink(QFile::encodeName(pointed).constData(), QFile::encodeName(list).constData()) == 0);

    QVERIFY(!store::removeEntries(list, "a").failed());
    QVERIFY(QFileInfo(list).isSymLink());
    char target[4096];
    const ssize_t n = ::readlink(QFile::encodeName(list).constData(), target, sizeof target);
    QCOMPARE(QFile::decodeName(QByteArray(target, int(n))), pointed);
    QCOMPARE(p.read("Synkad/Jobb.ini"), TestProgram::listBytes({"b", "http://b/"}));
    // An import's rewrite goes the same way.
    QVERIFY(!store::appendEntriesWhole(list, {{"c", "http://c/"}}).failed());
    QVERIFY(QFileInfo(list).isSymLink());
    QCOMPARE(p.read("Synkad/Jobb.ini"), TestProgram::listBytes({"b", "http://b/", "c", "http://c/"}));
    if (viaSecondLink)
        QVERIFY(QFileInfo(p.path("Synkad/Mellan.ini")).isSymLink());
    QCOMPARE(hiddenFiles(p.path("Länkar/Standard")), QStringList());
    QCOMPARE(hiddenFiles(p.path("Synkad")), QStringList());
}

// Only hidden files named as the rewrite names its temporary files are removed, and of
// those none that a running rewrite still holds.
void RewriteTest::staleTemporaryFilesAreRemovedAtStart()
{
    TestProgram p;
    const QByteArray marker = store::temporaryFileMarker().toByteArray();
    const QStringList stale{"." + QString::fromUtf8("Standard-lista.ini" + marker) + "Ab12Cd",
                            ".x" + QString::fromUtf8(marker) + "000000"};
    const QStringList kept{".Standard-lista.ini.Ab12Cd",                    // an older program's name
                           "." + QString::fromUtf8("x" + marker) + "Ab12C", // too short
                           QString::fromUtf8("x" + marker) + "Ab12Cd",      // not hidden
                           ".anteckningar"};
    for (const QString& dir : {QStringLiteral("."), QStringLiteral("Länkar/Jobb")}) {
        for (const QString& name : stale + kept)
            p.write(dir + "/" + name, "x");
    }
    p.write("Länkar/Jobb/Lista.ini", "");
    // A rewrite under way in a second copy of the program holds its file locked.
    const QString busy = "." + QString::fromUtf8("Lista.ini" + marker) + "Busy00";
    p.write("Länkar/Jobb/" + busy, "x");
    const int fd = ::open(QFile::encodeName(p.path("Länkar/Jobb/" + busy)).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    QVERIFY(::flock(fd, LOCK_EX) == 0);

    // A list kept as a link is rewritten beside the file it points to: a killed rewrite's
    // file there goes too, but nothing named after any other file of that folder.
    p.write("Synkad/Delad.ini", "");
    QVERIFY(QFile::link(p.path("Synkad/Delad.ini"), p.path("Länkar/Jobb/Delad.ini")));
    p.write("Synkad/." + QString::fromUtf8("Delad.ini" + marker) + "Zz99Yy", "x");
    const QString othersTemporary = "." + QString::fromUtf8("Annan.ini" + marker) + "Zz99Yy";
    p.write("Synkad/" + othersTemporary, "x");

    p.start();
    QCOMPARE(hiddenFiles(p.path("Synkad")), QStringList{othersTemporary});
    QStringList expected = kept;
    expected.sort();
    QCOMPARE(hiddenFiles(p.path(".")), QStringList(expected.filter(QRegularExpression("^\\."))));
    QStringList inFolder = kept.filter(QRegularExpression("^\\.")) + QStringList{busy};
    inFolder.sort();
    QCOMPARE(hiddenFiles(p.path("Länkar/Jobb")), inFolder);
    QVERIFY(p.exists("x" + QString::fromUtf8(marker) + "Ab12Cd"));
    ::close(fd);
}

QTEST_MAIN(RewriteTest)
#include "tst_rewrite.moc"

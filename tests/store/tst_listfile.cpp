// Reading, looking up, appending to and rewriting list files, byte for byte.
#include "text/cp1252.h"
#include "store/listfile.h"
#include "support/folder.h"

#include "text/pairreader.h"

#include <QtTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Checks the list file functions against exact bytes: a list is lines taken in twos, a description
// and then its link, stored in code page 1252. Qt Test runs the private slots as tests and calls a
// slot ending in _data first, to fill the rows that its partner fetches by column name. The tests
// put known bytes in a TestFolder of their own, call one or more store functions and compare the
// error, the result and the bytes left on disk. Because no folder is shared, the tests do not
// depend on their order.
class ListFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsDescriptions_data();
    void readsDescriptions();
    void findsTheFirstExactPair_data();
    void findsTheFirstExactPair();
    void appendsBothLinesWithCrLf();
    void wholeWriteEqualsOneAppendPerPair_data();
    void wholeWriteEqualsOneAppendPerPair();
    void failedWholeWriteLeavesTheFileAsItWas();
    void markedAppendSeesChangesBehindItsBack_data();
    void markedAppendSeesChangesBehindItsBack();
    void removesEveryPairOfTheDescription_data();
    void removesEveryPairOfTheDescription();
    void removalOfAFileEndingAfterADescriptionChangesNothing();
    void missingFileReportsTheSystemError();
};

namespace {
const QString kFile = QStringLiteral("list.ini");
}

void ListFileTest::readsDescriptions_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("descriptions");
    QTest::newRow("empty") << QByteArray() << QStringList{};
    QTest::newRow("two pairs") << QByteArray("Rapport\r\nC:\\r.doc\r\nKalkyl\r\nC:\\k.xls\r\n")
                               << QStringList{"Rapport", "Kalkyl"};
    QTest::newRow("odd line count keeps the last") << QByteArray("a\r\nl\r\nb\r\n") << QStringList{"a", "b"};
    // LF alone does not end a line, so all eight bytes form one description with the LFs inside
    // it.
    QTest::newRow("lf only is one line") << QByteArray("a\nl\nb\nm\n") << QStringList{"a\nl\nb\nm\n"};
    QTest::newRow("empty description") << QByteArray("\r\nl\r\n") << QStringList{""};
    // In code page 1252 the byte 0xE4 is ä and 0x80 is the euro sign. Latin-1 would turn 0x80 into
    // a control character, so this row tells the two apart.
    QTest::newRow("high bytes") << QByteArray("R\xe4kningar \x80\r\nx\r\n") << QStringList{"Räkningar €"};
    // A file over 16 MiB is read in parts of 64 KiB: lines that end or start at a part's
    // edge, in front of one long link that makes the file that large.
    const auto large = [](const char* name, const QByteArray& bytes, const QStringList& descriptions) {
        // The filler goes after the bytes under test, so their offsets still count from the start
        // of the file. The pair z and its long link also shows that reading is still in step after
        // the edge: one line too many or too few would make the x line a description.
        QTest::newRow(name) << bytes + "z\r\n" + QByteArray(16 << 20, 'x') + "\r\n"
                            << descriptions + QStringList{"z"};
    };
    // The first part holds offsets 0 to 65535. Three bytes of "d" CR LF and 65532 of link put the
    // CR at 65535 and its LF at 65536. A reader that forgot the CR between parts would take that
    // LF as the start of the next description.
    large("CR ends a part, LF starts the next", "d\r\n" + QByteArray(65532, 'l') + "\r\nb\r\nl\r\n",
          {"d", "b"});
    large("CR LF ends a part", QByteArray(65534, 'a') + "\r\nl\r\nb\r\nl\r\n", {QString(65534, 'a'), "b"});
    // Only one LF belongs to a CR. The LF at offset 65536 completes the line end, and the one at
    // 65537 is the first character of the description "\nb".
    large("a second LF after a part's CR is text", "d\r\n" + QByteArray(65532, 'l') + "\r\n\nb\r\nl\r\n",
          {"d", "\nb"});
    // A CR ends a line even without an LF. The CR at 65535 ends the long description, and the CR
    // LF after it ends an empty line, which is its link. So "b" is the next description. Were the
    // first CR kept as text, the pairs would shift by one line and "l" would be read as a
    // description.
    large("CR ends a part, CR LF starts the next", QByteArray(65535, 'a') + "\r\r\nb\r\nl\r\n\nc\r\nl\r\n",
          {QString(65535, 'a'), "b", "\nc"});
    // The link runs from offset 3 to 150002 and so covers the whole second part, 65536 to 131071,
    // in which no line end occurs.
    large("line over three parts", "x\r\n" + QByteArray(150000, 'b') + "\r\nc\r\nl\r\n", {"x", "c"});
}

void ListFileTest::readsDescriptions()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, descriptions);
    TestFolder p;
    p.write(kFile, bytes);
    LineBytes got;
    QVERIFY(!store::readDescriptions(p.path(kFile), got).failed());
    QStringList decoded;
    for (qsizetype i = 0; i < got.count(); ++i)
        decoded << cp1252::decode(got.at(i));
    QCOMPARE(decoded, descriptions);
}

void ListFileTest::findsTheFirstExactPair_data()
{
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("error");
    // dup appears twice; "Näst" differs from "näst" in case; the file ends after "sist".
    QTest::newRow("first of two") << "dup" << true << "first" << 0;
    QTest::newRow("case counts") << "näst" << true << "lower" << 0;
    QTest::newRow("other case") << "Näst" << true << "upper" << 0;
    QTest::newRow("not found reads past the end") << "saknas" << false << "" << ENODATA;
    QTest::newRow("unpaired last line") << "sist" << false << "" << ENODATA;
    // Omega has no byte in code page 1252, so no line can equal it. The result is the ordinary
    // "not found", not a conversion error.
    QTest::newRow("text outside the code page") << QStringLiteral("\u03a9") << false << "" << ENODATA;
}

void ListFileTest::findsTheFirstExactPair()
{
    QFETCH(QString, wanted);
    QFETCH(bool, found);
    QFETCH(QString, link);
    QFETCH(int, error);
    TestFolder p;
    p.write(
        kFile,
        TestFolder::listBytes({"dup", "first", "Näst", "upper", "näst", "lower", "dup", "second", "sist"}));
    store::Entry e;
    // Starts as true so that the rows without a match pass only if findEntry itself sets it to
    // false.
    bool f = true;
    const store::Error err = store::findEntry(p.path(kFile), wanted, e, f);
    QCOMPARE(err.code, error);
    QCOMPARE(f, found);
    if (found)
        QCOMPARE(e, (store::Entry{wanted, link}));
}

void ListFileTest::appendsBothLinesWithCrLf()
{
    TestFolder p;
    p.write(kFile, "a\r\nb\r\n");
    QVERIFY(!store::appendEntry(p.path(kFile), QStringLiteral("Åre – väder"), QStringLiteral("www.x.se"))
                 .failed());
    // The literal is split after \xe4 because a hex escape takes in as many hex digits as follow,
    // and the "de" of "der" would be read as part of it. The dash is the single byte 0x96.
    QCOMPARE(p.read(kFile),
             QByteArray("a\r\nb\r\n\xc5re \x96 v\xe4"
                        "der\r\nwww.x.se\r\n"));
    // A missing file is created.
    QVERIFY(!store::appendEntry(p.path("new.ini"), "d", "l").failed());
    QCOMPARE(p.read("new.ini"), QByteArray("d\r\nl\r\n"));
}

void ListFileTest::wholeWriteEqualsOneAppendPerPair_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<store::Entry>>("entries");
    const QList<store::Entry> two{{"Åre – väder", "www.x.se"}, {"b", "C:\\b"}};
    QTest::newRow("no file") << false << QByteArray() << two;
    QTest::newRow("empty file") << true << QByteArray() << two;
    QTest::newRow("earlier pairs") << true << QByteArray("a\r\n1\r\n") << two;
    QTest::newRow("no final line end") << true << QByteArray("a\r\n1") << two;
    QTest::newRow("ends in a lone CR") << true << QByteArray("a\r\n1\r") << two;
    QTest::newRow("ends in a lone LF") << true << QByteArray("a\r\n1\n") << two;
    // The stray "a" must get an empty link before anything is added. Otherwise the first new
    // description would become the link of "a", and the later lines would be paired one off.
    QTest::newRow("ends after a description") << true << QByteArray("a\r\n") << two;
    QTest::newRow("ends in a description without its line end") << true << QByteArray("a\r\n1\r\nb") << two;
    QTest::newRow("the same pair twice")
        << true << QByteArray("a\r\n1\r\n") << QList<store::Entry>{{"x", "y"}, {"x", "y"}};
    // With no entries even the missing line end stays missing: the file must not be touched just
    // to tidy its end.
    QTest::newRow("nothing to add") << true << QByteArray("a\r\n1") << QList<store::Entry>{};
    QTest::newRow("nothing to add, no file") << false << QByteArray() << QList<store::Entry>{};
}

void ListFileTest::wholeWriteEqualsOneAppendPerPair()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QList<store::Entry>, entries);
    TestFolder p;
    if (exists) {
        p.write("one.ini", content);
        p.write("whole.ini", content);
    }
    // Builds the reference file one pair at a time. With an empty list the loop does nothing, so
    // one.ini keeps its content or stays absent, and whole.ini must do the same.
    for (const store::Entry& e : entries)
        QVERIFY(!store::appendEntry(p.path("one.ini"), e.description, e.link).failed());
    QVERIFY(!store::appendEntriesWhole(p.path("whole.ini"), entries).failed());
    QCOMPARE(p.exists("whole.ini"), p.exists("one.ini"));
    QCOMPARE(p.read("whole.ini"), p.read("one.ini"));
    // Read as pairs, the file ends in the entries, each a pair of its own.
    QList<store::Entry> pairs;
    const QByteArray whole = p.read("whole.ini");
    for (PairReader r(whole); !r.atEnd();) {
        const PairReader::Pair pair = r.next();
        pairs.append({cp1252::decode(pair.first), cp1252::decode(pair.second)});
    }
    // Only the tail is compared, since the earlier content may itself read as one or more pairs.
    // With no entries both sides are empty lists.
    QCOMPARE(pairs.mid(pairs.size() - entries.size()), entries);
    // Two files are one.ini and whole.ini. A temporary file left by the whole write, hidden or
    // not, would raise the count.
    QCOMPARE(QDir(p.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), p.exists("one.ini") ? 2 : 0);
}

// A write that fails part-way (here: beyond the largest file the process may write, as
// on a full disk) leaves the list file with its old content and no temporary file.
void ListFileTest::failedWholeWriteLeavesTheFileAsItWas()
{
    TestFolder p;
    const QByteArray old("a\r\n1\r\n");
    p.write(kFile, old);
    // A pair takes 13 + 33 = 46 bytes with its line ends, so 2000 of them make 92000 bytes, far
    // beyond the limit of 4096 set below.
    const QList<store::Entry> many(2000, store::Entry{"beskrivning", "http://www.exempel.se/sida.html"});
    // The limit holds for a whole process, and a lowered hard limit cannot normally be raised
    // again, so it is set in a child and the later tests run without it.
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // SIGXFSZ has to be ignored before this. By default it kills the process at the limit,
        // whereas ignored it lets the write fail with EFBIG, which the store code can then report.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The child reports through its exit code, not through QVERIFY, which would return from
        // this function and let the child go on with the remaining tests. _exit also skips
        // destructors, so the folder is left for the parent to check.
        const store::Error err = store::appendEntriesWhole(p.path(kFile), many);
        ::_exit(err.code == EFBIG ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    // Comes before the exit code is read, because that code means something only if the child
    // ended by itself and not by a signal.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(p.read(kFile), old);
    QCOMPARE(QDir(p.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kFile});
}

// An appender keeps the list open and skips the look at the file's end only while the
// path names the file its last append left, unchanged; whatever changed or replaced the
// file since makes the next append start afresh, so a pair never runs into a line
// written by someone else nor goes to a file the list no longer is.
void ListFileTest::markedAppendSeesChangesBehindItsBack_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("nothing") << "" << QByteArray("a\r\n1\r\nb\r\n2\r\n");
    // Half a pair left by another program gets an empty link, so that the pair added
    // after it stays a pair.
    QTest::newRow("another program appends a line without its end")
        << "append" << QByteArray("a\r\n1\r\nx\r\n\r\nb\r\n2\r\n");
    // Gives the same bytes as the row above by a shorter way: "x" already has its line end, so
    // only the empty link is added.
    QTest::newRow("another program appends a whole line")
        << "append line" << QByteArray("a\r\n1\r\nx\r\n\r\nb\r\n2\r\n");
    QTest::newRow("another program appends a whole pair")
        << "append pair" << QByteArray("a\r\n1\r\nx\r\n9\r\nb\r\n2\r\n");
    QTest::newRow("replaced by a file of the same size without a final line end")
        << "replace" << QByteArray("a\r\n1\r\nxx\r\n\r\nb\r\n2\r\n");
    // "a" CR LF "1" CR LF and "a" CR LF "1xx" are both six bytes long, so a check of the size
    // alone would miss this. "1xx" is a link, so it needs only its line end and no empty line
    // after it.
    QTest::newRow("rewritten in place, same size") << "overwrite" << QByteArray("a\r\n1xx\r\nb\r\n2\r\n");
    QTest::newRow("emptied") << "truncate" << QByteArray("b\r\n2\r\n");
    QTest::newRow("deleted") << "remove" << QByteArray("b\r\n2\r\n");
    QTest::newRow("replaced by another file of the same size")
        << "replace whole" << QByteArray("c\r\n3\r\nb\r\n2\r\n");
    // An open descriptor follows the file to its new name. Without a fresh look at the path, the
    // second pair would land in other.ini.
    QTest::newRow("renamed away") << "rename" << QByteArray("b\r\n2\r\n");
}

void ListFileTest::markedAppendSeesChangesBehindItsBack()
{
    QFETCH(QString, change);
    QFETCH(QByteArray, expected);
    TestFolder p;
    store::Appender appender;
    QVERIFY(!store::appendEntryIn(p.dir.path(), kFile, "a", "1", &appender).failed());
    // Makes sure the change below happens while the appender really holds the file. Without this
    // the rows could pass through a plain append that opens the list anew.
    QVERIFY(appender.holdsFile());
    if (change.startsWith("append")) {
        const QByteArray bytes = change == "append" ? "x" : change == "append line" ? "x\r\n" : "x\r\n9\r\n";
        QVERIFY(!store::appendToFile(p.path(kFile), bytes).failed());
    } else if (change == "replace") {
        QVERIFY(!store::writeFileAtomically(p.path(kFile), "a\r\n1\r\nxx").failed());
    } else if (change == "overwrite") {
        // The same file at the same size: only its last bytes tell.
        QFile f(p.path(kFile));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // ReadWrite does not truncate, so these six bytes replace the old six in the same file.
        // Closing it flushes them before the next append looks.
        f.write("a\r\n1xx");
        f.close();
    } else if (change == "truncate") {
        p.write(kFile, "");
    } else if (change == "remove") {
        QVERIFY(QFile::remove(p.path(kFile)));
    } else if (change == "replace whole") {
        QVERIFY(!store::writeFileAtomically(p.path(kFile), "c\r\n3\r\n").failed());
    } else if (change == "rename") {
        QVERIFY(QFile::rename(p.path(kFile), p.path("other.ini")));
    }
    QVERIFY(!store::appendEntryIn(p.dir.path(), kFile, "b", "2", &appender).failed());
    QCOMPARE(p.read(kFile), expected);
    QVERIFY(appender.holdsFile());
    // The renamed file must still hold just the first pair, which shows that the second went to a
    // newly created list.
    if (change == "rename")
        QCOMPARE(p.read("other.ini"), QByteArray("a\r\n1\r\n"));
}

void ListFileTest::removesEveryPairOfTheDescription_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("count");
    QTest::newRow("first") << "a" << QByteArray("mid\r\n2\r\nMid\r\n3\r\nmid\r\n4\r\nz\r\n5\r\n") << 1;
    QTest::newRow("both equal, not the other case")
        << "mid" << QByteArray("a\r\n1\r\nMid\r\n3\r\nz\r\n5\r\n") << 2;
    QTest::newRow("last") << "z" << QByteArray("a\r\n1\r\nmid\r\n2\r\nMid\r\n3\r\nmid\r\n4\r\n") << 1;
    // Finding nothing to remove is a success with a count of 0, unlike a lookup, which answers
    // ENODATA.
    QTest::newRow("none") << "x" << QByteArray("a\r\n1\r\nmid\r\n2\r\nMid\r\n3\r\nmid\r\n4\r\nz\r\n5\r\n")
                          << 0;
}

void ListFileTest::removesEveryPairOfTheDescription()
{
    QFETCH(QString, removed);
    QFETCH(QByteArray, after);
    QFETCH(int, count);
    TestFolder p;
    p.write(kFile, TestFolder::listBytes({"a", "1", "mid", "2", "Mid", "3", "mid", "4", "z", "5"}));
    // Starts at -1 so that the row expecting 0 passes only if removeEntries writes the count.
    int n = -1;
    QVERIFY(!store::removeEntries(p.path(kFile), removed, &n).failed());
    QCOMPARE(n, count);
    QCOMPARE(p.read(kFile), after);
    // No temporary file is left beside it.
    QCOMPARE(QDir(p.dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kFile});
}

// "a" has a complete pair that could be removed, but the trailing "b" has no link. The whole
// removal is then refused with ENODATA, and the file keeps its bytes.
void ListFileTest::removalOfAFileEndingAfterADescriptionChangesNothing()
{
    TestFolder p;
    const QByteArray before("a\r\n1\r\nb\r\n");
    p.write(kFile, before);
    const store::Error err = store::removeEntries(p.path(kFile), "a");
    QCOMPARE(err.code, ENODATA);
    QCOMPARE(p.read(kFile), before);
}

void ListFileTest::missingFileReportsTheSystemError()
{
    TestFolder p;
    LineBytes out;
    const store::Error err = store::readDescriptions(p.path("missing.ini"), out);
    QCOMPARE(err.code, ENOENT);
    // The text is expected in the system's own wording for the error code, decoded from the local
    // 8-bit encoding.
    QCOMPARE(err.text, QString::fromLocal8Bit(strerror(ENOENT)));
}

// Runs the tests under a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ListFileTest)
#include "tst_listfile.moc"

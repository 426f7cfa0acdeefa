// Names on disk: found without regard to case, listed by pattern, refused when unsafe.
#include "store/names.h"
#include "model/listboxmodel.h"
#include "store/fileops.h"
#include "store/listfile.h"
#include "store/nativename.h"
#include "support/folder.h"

#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Checks how names on disk are looked up, filtered, listed and converted between bytes and
// QString. Names that are not valid UTF-8 run through much of it: decodeNativeName turns the bytes
// into a QString that encodeNativeName can turn back exactly, and shownName gives the text for
// display only. The later tests carry such names through the list box model and through the
// functions that list, append and remove, to show that the original bytes survive.
class NamesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resolvesWithoutRegardToCase();
    void refusesNamesThatReachOutside_data();
    void refusesNamesThatReachOutside();
    void matchesPatterns_data();
    void matchesPatterns();
    void listsVisibleFilesAndFolders();
    void nativeNamesRoundTrip_data();
    void nativeNamesRoundTrip();
    void foreignBytesShowInTheCodePage();
    void namesThatAreNotUtf8AreListedAndFound();
};

void NamesTest::resolvesWithoutRegardToCase()
{
    TestFolder p;
    p.write("Hem.INI", "x");
    QCOMPARE(store::resolve(p.dir.path(), "hem.ini"), p.path("Hem.INI"));
    QVERIFY(store::existsIn(p.dir.path(), "HEM.ini"));
    // With no match in any case, the result is the path with the name as given, which a caller can
    // use to create the file. It is therefore no proof that the file exists; existsIn answers
    // that.
    QCOMPARE(store::resolve(p.dir.path(), "ny.ini"), p.path("ny.ini"));
    QVERIFY(!store::existsIn(p.dir.path(), "ny.ini"));
    // An exact match wins.
    p.write("hem.ini", "y");
    QCOMPARE(store::resolve(p.dir.path(), "hem.ini"), p.path("hem.ini"));
}

void NamesTest::refusesNamesThatReachOutside_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "Resor 2024" << true;
    QTest::newRow("swedish") << "Räkningar å ö" << true;
    QTest::newRow("leading space") << " Nyheter" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dotdot") << ".." << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("parent path") << "../x" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("newline") << "a\nb" << false;
    // These characters are refused although Linux allows them in file names; Windows does not. The
    // character itself serves as the name of its row.
    for (const char* c : {"<", ">", ":", "\"", "|", "?", "*"})
        QTest::newRow(c) << QStringLiteral("a%1b").arg(QLatin1String(c)) << false;
}

void NamesTest::refusesNamesThatReachOutside()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(store::isAcceptableName(name), accepted);
}

void NamesTest::matchesPatterns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<bool>("matches");
    // Read literally, "*.*" would demand a dot. It is treated as "all files", as is the custom on
    // Windows.
    QTest::newRow("star dot star takes names without a dot") << "README"
                                                             << "*.*" << true;
    QTest::newRow("upper-case extension") << "JOBB.INI"
                                          << "*.ini" << true;
    // The pattern must cover the whole name, so ".ini" in the middle is not enough.
    QTest::newRow("other extension") << "jobb.ini.bak"
                                     << "*.ini" << false;
    QTest::newRow("second of two") << "a.html"
                                   << "*.htm;*.html" << true;
    QTest::newRow("first of two") << "a.HTM"
                                  << "*.htm;*.html" << true;
    QTest::newRow("neither") << "a.txt"
                             << "*.htm;*.html" << false;
    QTest::newRow("question mark") << "a1.txt"
                                   << "a?.txt" << true;
    QTest::newRow("brackets are literal") << "[a].txt"
                                          << "[a].txt" << true;
    // If the star stops at the first ".ini", a second ".ini" is left over. The match succeeds only
    // when the star is widened to take "a.ini".
    QTest::newRow("star backtracks") << "a.ini.ini"
                                     << "*.ini" << true;
    QTest::newRow("swedish letters ignore case") << "ÅÄÖ.INI"
                                                 << "åäö.ini" << true;
    // 0xE4 opens a three-byte sequence in UTF-8, but "k" cannot continue one, so the byte is kept
    // in escaped form. The next two rows need that form to count as a single character for both
    // star and question mark.
    const QString latin1 = store::decodeNativeName("R\xe4kningar.ini");
    QTest::newRow("name with a byte that is not UTF-8") << latin1 << "*.ini" << true;
    QTest::newRow("that byte matches a question mark") << latin1 << "R?kningar.ini" << true;
}

void NamesTest::matchesPatterns()
{
    QFETCH(QString, name);
    QFETCH(QString, patterns);
    QFETCH(bool, matches);
    QCOMPARE(store::matchesPattern(name, patterns), matches);
}

void NamesTest::listsVisibleFilesAndFolders()
{
    TestFolder p;
    p.write("b.ini", "");
    p.write("A.INI", "");
    p.write(".hidden.ini", "");
    p.write("c.txt", "");
    // Creates a folder whose name fits the pattern. listFiles must leave it out, while listDirs
    // must show it.
    p.write("sub.ini/x", "");
    QCOMPARE(store::listFiles(p.dir.path(), "*.ini"), (QStringList{"A.INI", "b.ini"}));
    p.write("Zeta/x", "");
    p.write("alfa/x", "");
    p.write(".dold/x", "");
    // The order ignores case: sorting by character code would put "Zeta" before "alfa".
    QCOMPARE(store::listDirs(p.dir.path()), (QStringList{"alfa", "sub.ini", "Zeta"}));
}

void NamesTest::nativeNamesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown"); // the text, where it is plain Unicode
    QTest::newRow("ascii") << QByteArray("Hem.ini") << "Hem.ini";
    QTest::newRow("utf-8") << QByteArray("R\xc3\xa4kningar \xf0\x9f\x98\x80") << "Räkningar \U0001F600";
    // U+1F080: its low half U+DC80 is also the escape of the byte 0x80.
    QTest::newRow("beyond U+FFFF, low half like an escape") << QByteArray("\xf0\x9f\x82\x80") << "\U0001F080";
    QTest::newRow("latin-1") << QByteArray("Pr\xf6gram") << QString();
    QTest::newRow("lone continuation byte") << QByteArray("a\x80"
                                                          "b")
                                            << QString();
    QTest::newRow("cut sequence at the end") << QByteArray("a\xc3") << QString();
    // Decoded carelessly, 0xC0 0xAF gives 0x2F, a slash, and the name would turn into a path. The
    // bytes must stay foreign instead.
    QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf"
                                                  "b")
                                    << QString();
    // These three bytes spell U+DCF6, a value from the range used for escapes. Taken as that
    // character, it could be written back as the one byte 0xF6, so the three bytes have to be
    // escaped one by one.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xb3\xb6") << QString();
    // The sequence stands for 0x110000, one more than the highest Unicode value.
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << QString();
}

void NamesTest::nativeNamesRoundTrip()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString name = store::decodeNativeName(bytes);
    QCOMPARE(store::encodeNativeName(name), bytes);
    // A null QString marks a row with foreign bytes, where no plain text exists to compare. The
    // check below uses the same mark as the expected answer of hasForeignBytes.
    if (!shown.isNull())
        QCOMPARE(name, shown);
    QCOMPARE(store::hasForeignBytes(name), shown.isNull());
}

// A folder or a list named in Latin-1 shows as the list files' code page reads it, not
// as a replacement mark; the name itself keeps its bytes, so the file is still found.
void NamesTest::foreignBytesShowInTheCodePage()
{
    const QString name = store::decodeNativeName("Gr\xf6n \x80");
    QCOMPARE(store::shownName(name), QString("Grön €"));
    // Ends in a real character whose low half looks like an escape; it must come through unchanged
    // and not as a euro sign.
    QCOMPARE(store::shownName("Räkningar \U0001F080"), QString("Räkningar \U0001F080"));
    ListBoxModel folders(false);
    folders.setAll({name, "Standard"});
    QCOMPARE(folders.data(folders.index(0), Qt::DisplayRole).toString(), QString("Grön €"));
    QCOMPARE(folders.data(folders.index(1), Qt::DisplayRole).toString(), QString("Standard"));
    // The model hands out the stored name, not the displayed one. Encoding the displayed text
    // would give UTF-8 bytes for ö and the euro sign, and so the name of a different file.
    QCOMPARE(store::encodeNativeName(folders.at(0)), QByteArray("Gr\xf6n \x80"));
}

// A folder and a list named in Latin-1 are listed, found, read and written under their
// own bytes, not under a look-alike.
void NamesTest::namesThatAreNotUtf8AreListedAndFound()
{
    TestFolder p;
    const QByteArray root = QFile::encodeName(p.dir.path());
    // The folder is made by a direct system call with raw bytes, so its name does not depend on
    // the conversions being tested.
    QVERIFY(::mkdir(root + "/R\xe4kningar", 0777) == 0);
    const QString folder = store::decodeNativeName(root + "/R\xe4kningar");
    QCOMPARE(store::listDirs(p.dir.path()), QStringList{store::decodeNativeName("R\xe4kningar")});
    const QString list = store::joinPath(folder, store::decodeNativeName("El \xe5r.INI"));
    QVERIFY(!store::appendEntry(list, "Elräkning", "http://el.se/").failed());
    // The second append must reach the file that the first one created. The removal below then has
    // a pair to drop and a pair to keep.
    QVERIFY(!store::appendEntry(list, "Vatten", "http://vatten.se/").failed());
    QCOMPARE(store::listFiles(folder, "*.ini"), QStringList{store::decodeNativeName("El \xe5r.INI")});
    // Case is ignored for the letters around the foreign byte, and the result carries the spelling
    // found on disk.
    QCOMPARE(store::resolve(folder, store::decodeNativeName("el \xe5r.ini")), list);
    QVERIFY(!store::removeEntries(list, "Elräkning").failed());
    char buf[100];
    // Opens the list by its raw bytes, past all store functions. Had the rewrite put its result
    // under another spelling, this file would be missing or would still hold both pairs.
    const int fd = ::open(root + "/R\xe4kningar/El \xe5r.INI", O_RDONLY);
    QVERIFY(fd >= 0);
    const ssize_t n = ::read(fd, buf, sizeof buf);
    ::close(fd);
    // read adds no terminating zero, so the length has to be passed. The 27 bytes expected fit
    // well within the buffer.
    QCOMPARE(QByteArray(buf, n), QByteArray("Vatten\r\nhttp://vatten.se/\r\n"));
}

QTEST_GUILESS_MAIN(NamesTest)
#include "tst_names.moc"

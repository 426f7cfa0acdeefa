// Browsers' bookmark files: what an import makes of the files that browsers export,
// the text conversions for the list files' code page, writing the lists, and the
// export read back.
#include "model/bookmarkimport.h"
#include "model/linkmodel.h"
#include "store/bookmarks.h"
#include "text/cp1252.h"
#include "store/names.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace bookmarks;

// Puts bookmark files, from fixtures and built in the tests, through parse and plan and compares
// the plan, written out as text by dump, with the expected one. The table tests call the
// conversions for links, titles, list names and browser addresses directly, one row per rule. Two
// tests also use the disk: one imports into a LinkModel on a temporary folder and compares the
// bytes of the list files, the other writes lists, exports them and parses the export again.
// Nothing is shared between the tests, as each one makes its own data and its own temporary
// folder.
class BookmarksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void importsBrowserFiles_data();
    void importsBrowserFiles();
    void takenNamesDescriptionsAndLinksOfTheFolder();
    void longFoldersAndDeepNesting();
    void linksKeepTheirPage_data();
    void linksKeepTheirPage();
    void titlesGetTheirNearestLetters_data();
    void titlesGetTheirNearestLetters();
    void listNamesFollowTheTypedNameRules_data();
    void listNamesFollowTheTypedNameRules();
    void importGoesThroughTheListCommandsAndBatchAdds();
    void addressesForBrowsers_data();
    void addressesForBrowsers();
    void exportReadBackGivesTheSamePairs();
};

namespace {

// The path is joined from literals at compile time, so TESTDATA_DIR has to be defined as a string
// literal. A fixture that cannot be opened ends the whole run; returned as empty bytes it would
// only look like a file with no bookmarks.
QByteArray fixture(const QString& name)
{
    QFile f(QStringLiteral(TESTDATA_DIR "/bookmarks/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

// "= name" before each list's pairs ("= *" for the current list), "description | link"
// for each entry, then the skipped bookmarks by reason.
QString dump(const ImportPlan& p)
{
    // The lines are joined without a line end after the last one, so an expected text must not end
    // with "\n". A list with no entries still gets its "= name" line, which is how the rows show
    // that an empty folder becomes an empty list.
    QStringList out;
    auto entries = [&](const QList<store::Entry>& es) {
        for (const store::Entry& e : es)
            out << e.description + QStringLiteral(" | ") + e.link;
    };
    // The current list has no name in the plan, hence the "*". It is left out when nothing goes
    // there, so the absence of "= *" in an expected text means that the file had no loose
    // bookmarks to add.
    if (!p.currentList.isEmpty()) {
        out << QStringLiteral("= *");
        entries(p.currentList);
    }
    for (const ImportedList& l : p.newLists) {
        out << QStringLiteral("= ") + l.name;
        entries(l.entries);
    }
    // The numbers come in the order of the plan's array, which is indexed by SkipReason. The words
    // in brackets below are fixed text in that same order, so a reason added or moved in the enum
    // means changing them and the expected texts together.
    QStringList counts;
    for (const int n : p.skipped)
        counts << QString::number(n);
    out << QStringLiteral("skipped (javascript other none listed cut): ") + counts.join(QLatin1Char(' '));
    return out.join(QLatin1Char('\n'));
}

// The defaults stand for a folder that holds one list, with nothing in the current list. The parse
// status is not looked at here, so a text that is refused as a bookmark file shows up as an empty
// plan.
ImportPlan planFor(const QByteArray& data, const QStringList& names = {QStringLiteral("Standard-lista")},
                   const QList<store::Entry>& current = {})
{
    return plan(parse(data), names, current);
}

// A read that reports failure stops the run. Handed back as empty bytes it would pass the check of
// "Tom.ini", which expects exactly that.
QByteArray readAll(const QString& path)
{
    QByteArray bytes;
    if (store::readFile(path, bytes).failed())
        qFatal("cannot read %s", qPrintable(path));
    return bytes;
}

} // namespace

void BookmarksTest::importsBrowserFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("result");

    const int ok = int(ParseStatus::Ok);
    // Nested folders become lists named by their path; an icon of several KB, entities,
    // a refused character in a folder title, an empty folder, an empty title; the same
    // address twice in one folder (skipped) and in two folders (kept); the same title
    // for three addresses, in any letter case.
    QTest::newRow("chrome") << "chrome.html" << ok
                            << "= Bokmärkesfältet\n"
                               "SVT Nyheter | https://www.svt.se/\n"
                               "Tom & Jerry's <sida> | https://example.com/?a=1&b=2\n"
                               "= Bokmärkesfältet - Resor\n"
                               "SJ | https://www.sj.se/\n"
                               "= Bokmärkesfältet - Resor - Norge Danmark\n"
                               "Vy | https://www.vy.no/\n"
                               "= Bokmärkesfältet - Tom mapp\n"
                               "= Andra bokmärken\n"
                               "SVT igen | https://www.svt.se/\n"
                               "Nyheter | https://www.dn.se/\n"
                               "Nyheter (2) | https://www.gp.se/\n"
                               "NYHETER (3) | https://www.hd.se/\n"
                               "https://www.example.org/tom | https://www.example.org/tom\n"
                               "skipped (javascript other none listed cut): 0 0 0 1 0";
    // Loose bookmarks go to the current list; separators and <DD> notes are passed over;
    // place:, about:, chrome: and a relative address are skipped and so are bookmarklets,
    // and a folder of nothing but bookmarklets gives no list. Titles outside the code
    // page get near letters or "?", addresses outside it are encoded.
    QTest::newRow("firefox")
        << "firefox.html" << ok
        << "= *\n"
           "Mozilla | https://www.mozilla.org/sv-SE/\n"
           "= Bokmärkesverktygsfältet\n"
           "?????? – ????????? | https://ru.wikipedia.org/wiki/%D0%9C%D0%BE%D1%81%D0%BA%D0%B2%D0%B0\n"
           "Åre – Wikipedia | https://sv.wikipedia.org/wiki/Åre\n"
           "Lódz och Dvorák ? | https://xn--e1afmkfd.xn--p1ai/"
           "%D1%81%D1%82%D1%80%D0%B0%D0%BD%D0%B8%D1%86%D0%B0?q=%C3%A4\n"
           "Skriv till oss | mailto:info@example.se\n"
           "Sunet FTP | ftp://ftp.sunet.se/pub/\n"
           "Min lista | file:///home/anna/Dokument/lista.txt\n"
           "skipped (javascript other none listed cut): 2 3 1 0 0";
    // Folders with no list around them, tags in mixed case, a numeric entity.
    QTest::newRow("safari") << "safari.html" << ok
                            << "= Favoriter\n"
                               "Apple | https://www.apple.com/se/\n"
                               "SMHI – väder | https://www.smhi.se/\n"
                               "= Läslista\n"
                               "Kungliga biblioteket | https://www.kb.se/\n"
                               "skipped (javascript other none listed cut): 0 0 0 0 0";
    // No declared encoding and bytes that are not UTF-8: Windows-1252, euro sign included.
    QTest::newRow("old export in windows-1252") << "legacy1252.html" << ok
                                                << "= Favoriter i Internet Explorer\n"
                                                   "Köp för 10 € | http://www.example.se/köp.html\n"
                                                   "skipped (javascript other none listed cut): 0 0 0 0 0";
    // Cut off inside the address of its last bookmark, a folder never closed, stray
    // end tags: everything whole is kept, the cut bookmark counted.
    QTest::newRow("damaged") << "damaged.html" << ok
                             << "= Hela\n"
                                "Ok | https://www.ok.se/\n"
                                "Också ok | https://www.ocksa-ok.se/\n"
                                "= Avbruten\n"
                                "Före | https://www.fore.se/\n"
                                "skipped (javascript other none listed cut): 0 0 0 0 1";
    // For a refused file the plan is empty and so are its counts: the addresses in notes.txt are
    // not reported as skipped either. All that dump gives is this one line.
    const QString nothing = QStringLiteral("skipped (javascript other none listed cut): 0 0 0 0 0");
    const int notBookmarks = int(ParseStatus::NotBookmarkFile);
    QTest::newRow("text file with addresses") << "notes.txt" << notBookmarks << nothing;
    QTest::newRow("ordinary web page") << "page.html" << notBookmarks << nothing;
}

void BookmarksTest::importsBrowserFiles()
{
    QFETCH(QString, file);
    QFETCH(int, status);
    QFETCH(QString, result);
    const ParseResult parsed = parse(fixture(file));
    QCOMPARE(int(parsed.status), status);
    // The plan is made for refused files too, so plan has to accept a result whose status is not
    // Ok. The taken name matches none of the fixtures' folders, so any number after a name in the
    // expected texts comes from the file itself.
    QCOMPARE(dump(plan(parsed, {QStringLiteral("Standard-lista")}, {})), result);
}

void BookmarksTest::takenNamesDescriptionsAndLinksOfTheFolder()
{
    // Names are compared without regard to letter case, and the first free number is used. "Jobb"
    // meets "JOBB" and "Jobb (2)" and becomes "Jobb (3)"; "jobb" then meets that new name as well
    // and becomes "jobb (4)", in its own letter case. "Mozilla" meets "mozilla" in the current
    // list and gets "(2)", while "Redan" is dropped because its link is there already, which makes
    // the 1 among the counts.
    const QByteArray file = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><p>"
                            "<DT><A HREF=\"https://a.se/\">Mozilla</A>"
                            "<DT><A HREF=\"https://b.se/\">Redan</A>"
                            "<DT><H3>Jobb</H3><DL><p><DT><A HREF=\"https://j.se/\">J</A></DL><p>"
                            "<DT><H3>jobb</H3><DL><p><DT><A HREF=\"https://k.se/\">K</A></DL><p>"
                            "</DL>";
    // The current list holds the first title (for another link) and the second link.
    const ImportPlan p = planFor(file, {"Standard-lista", "JOBB", "Jobb (2)"},
                                 {{"mozilla", "https://x.se/"}, {"Annan", "https://b.se/"}});
    QCOMPARE(dump(p),
             QStringLiteral("= *\n"
                            "Mozilla (2) | https://a.se/\n"
                            "= Jobb (3)\n"
                            "J | https://j.se/\n"
                            "= jobb (4)\n"
                            "K | https://k.se/\n"
                            "skipped (javascript other none listed cut): 0 0 0 1 0"));
}

void BookmarksTest::longFoldersAndDeepNesting()
{
    // The parser nests every <DT> in the one before: a folder of 1,000 bookmarks is
    // 1,000 levels deep, far past its usual limit of 256.
    QByteArray longFolder = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><p><DT><H3>Lång</H3><DL><p>\n";
    // The <DT> elements are left open, as browsers write them, and that is what makes the nesting.
    // The number serves as both title and address, so no entry is renamed or dropped as a
    // duplicate.
    for (int i = 0; i < 1000; ++i)
        longFolder +=
            "<DT><A HREF=\"https://x.se/" + QByteArray::number(i) + "\">" + QByteArray::number(i) + "</A>\n";
    longFolder += "</DL><p></DL><p>\n";
    ImportPlan p = planFor(longFolder);
    QCOMPARE(p.newLists.size(), 1);
    QCOMPARE(p.newLists[0].entries.size(), 1000);
    // The last entry is the deepest one. Finding it whole and in its place shows that the order
    // holds and that nothing was cut at the parser's limit.
    QCOMPARE(p.newLists[0].entries.last(), (store::Entry{"999", "https://x.se/999"}));

    // 200 folders each inside the one before, a bookmark in each: the folders below the
    // 64th give their bookmarks to it.
    QByteArray deep = "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><p>";
    // No folder is closed, so the end of the file has to close all 200. The addresses differ,
    // because the same one twice in the 64th folder would be skipped and the total would fall
    // short of 200.
    for (int i = 0; i < 200; ++i)
        deep += "<DT><H3>M</H3><DL><p><DT><A HREF=\"https://d.se/" + QByteArray::number(i) + "\">d</A>";
    p = planFor(deep);
    QCOMPARE(p.newLists.size(), 64);
    QCOMPARE(p.entriesTotal(), 200);
    // The first 63 lists hold one bookmark each. The 64th holds its own and those of the 136
    // folders below it: 63 + 137 = 200.
    QCOMPARE(p.newLists.last().entries.size(), 137);
}

void BookmarksTest::linksKeepTheirPage_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("reason");
    // Marks the rows whose link is accepted. It is negative so that it cannot be mistaken for a
    // SkipReason, whose values serve as array indexes; linksKeepTheirPage compares the reason only
    // from 0 upwards.
    const int taken = -1;
    QTest::newRow("code page letters stay") << "https://sv.wikipedia.org/wiki/Göteborg"
                                            << "https://sv.wikipedia.org/wiki/Göteborg" << taken;
    // A single letter outside the code page changes how the whole address is written: "ä" could be
    // stored as it is, like the "ö" in the row above, but becomes %C3%A4 along with "日". The host
    // takes its ASCII form instead of percent signs, and the user, port and fragment stay where
    // they were.
    QTest::newRow("other letters percent-encoded, host in ascii")
        << "http://user@bücher.日本:8080/ä?q=日#x"
        << "http://user@xn--bcher-kva.xn--wgv71a:8080/%C3%A4?q=%E6%97%A5#x" << taken;
    // The emoji is two UTF-16 units in a QString. They have to be encoded together as one
    // character, giving four bytes; taken one by one they would not be valid UTF-8.
    QTest::newRow("emoji as utf-8") << "https://example.com/😀"
                                    << "https://example.com/%F0%9F%98%80" << taken;
    QTest::newRow("mailto") << "mailto:анна@example.se"
                            << "mailto:%D0%B0%D0%BD%D0%BD%D0%B0@example.se" << taken;
    // A list file keeps each description and each link on a line of its own, so a line break left
    // in a link would shift every pair after it. The space inside the address is kept; only the
    // outer ones go.
    QTest::newRow("line breaks and outer spaces dropped") << " https://a.se/\n b \t"
                                                          << "https://a.se/ b" << taken;
    QTest::newRow("scheme in capitals") << "HTTPS://A.SE/"
                                        << "HTTPS://A.SE/" << taken;
    QTest::newRow("bookmarklet") << "JavaScript:void(0)"
                                 << "" << int(SkipReason::Bookmarklet);
    QTest::newRow("data address") << "data:text/html,hej"
                                  << "" << int(SkipReason::OtherAddress);
    QTest::newRow("edge internal") << "edge://favorites"
                                   << "" << int(SkipReason::OtherAddress);
    QTest::newRow("empty") << ""
                           << "" << int(SkipReason::NoAddress);
    QTest::newRow("relative") << "sida.html"
                              << "" << int(SkipReason::NoAddress);
    // Counted among the other addresses, not as a missing one like "sida.html" above. A drive path
    // is a valid link in a list, as addressesForBrowsers shows, but it is not taken from a
    // bookmark's address.
    QTest::newRow("windows drive is no scheme") << "C:\\x"
                                                << "" << int(SkipReason::OtherAddress);
}

void BookmarksTest::linksKeepTheirPage()
{
    QFETCH(QString, href);
    QFETCH(QString, link);
    QFETCH(int, reason);
    // Starts as a reason that no row expects, so a linkFor that refuses an address without setting
    // the reason fails the comparison below.
    SkipReason why = SkipReason::CutOff;
    QCOMPARE(linkFor(Bookmark{QString(), href, QString()}, why), link);
    if (reason >= 0)
        QCOMPARE(int(why), reason);
    // The list files are written in the code page, so a link that is accepted must fit in it. By
    // now link equals the result, so this holds for both the table and linkFor.
    QVERIFY(cp1252::canEncode(link));
}

void BookmarksTest::titlesGetTheirNearestLetters_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::newRow("code page text unchanged") << "Åäö é ß € œ “citat” … — x"
                                              << "Åäö é ß € œ “citat” … — x";
    // Only letters outside the code page lose their accents. In "Łódź" the "ó" stays while "Ł" and
    // "ź" become "L" and "z"; in "Dvořák" the "á" stays and only "ř" changes.
    QTest::newRow("accents dropped") << "Łódź, Dvořák, Ğ, ő"
                                     << "Lódz, Dvorák, G, o";
    QTest::newRow("compatibility forms") << "ﬁnal Ｆｕｌｌ ①"
                                         << "final Full 1";
    // One question mark for each letter, so the length of the title can still be seen: two for the
    // first word and six for the second.
    QTest::newRow("no near letter") << "東京 Москва"
                                    << "?? ??????";
    // The variation selector and the joiner vanish without a mark of their own. The heart gives
    // one "?", and the woman and the computer joined into one picture give two, one for each
    // character and not one for each UTF-16 unit.
    QTest::newRow("emoji with variation selector and joiner") << "a ❤️ 👩‍💻 b"
                                                              << "a ? ?? b";
}

void BookmarksTest::titlesGetTheirNearestLetters()
{
    QFETCH(QString, title);
    QFETCH(QString, description);
    QCOMPARE(encodableTitle(title), description);
}

void BookmarksTest::listNamesFollowTheTypedNameRules_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    // Outer and double spaces survive in a title that needs no change. Compare the next row, where
    // the spaces put in for refused characters are merged with their neighbours and dropped at the
    // ends.
    QTest::newRow("kept as it is") << "  Mina  länkar "
                                   << "  Mina  länkar ";
    QTest::newRow("refused characters become spaces") << "Nyheter: In/Ut <2024>?"
                                                      << "Nyheter In Ut 2024";
    QTest::newRow("empty") << ""
                           << "Namnlös";
    // With its leading dots gone, as in the ".NET" row, nothing is left of this title, so it gets
    // the same name as an empty one.
    QTest::newRow("dots only") << ".."
                               << "Namnlös";
    QTest::newRow("leading dot would hide the list") << ".NET"
                                                     << "NET";
    QTest::newRow("line break") << "A\nB"
                                << "A B";
    QTest::newRow("too long for a file name") << QString(300, QChar(u'ö')) << QString(100, QChar(u'ö'));
}

void BookmarksTest::listNamesFollowTheTypedNameRules()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(acceptableListName(title), name);
    // Checks the result against the store's own rule for names, so that the table cannot expect a
    // name that the store would refuse.
    QVERIFY(store::isAcceptableName(name));
}

void BookmarksTest::importGoesThroughTheListCommandsAndBatchAdds()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Länkar/Standard"));
    QVERIFY(QDir().mkpath(folder));
    // The current list's file ends without a line end, as an editor may leave it; a
    // folder named like a list file stands where "Resor" would go.
    QVERIFY(!store::writeFileAtomically(folder + "/Hem.ini", "Gammal\r\nhttp://g.se/").failed());
    QVERIFY(QDir().mkpath(folder + "/Resor.ini"));
    LinkModel m(dir.path());
    // The order matters: a list can be selected only in a selected folder, and a folder only once
    // they are loaded. "Hem" is the only list at this point, since the directory "Resor.ini" does
    // not count as one, so index 0 is the list that receives the loose bookmark.
    m.loadFolders();
    m.selectFolder(0);
    m.selectList(0);
    const QByteArray file =
        "<!DOCTYPE NETSCAPE-Bookmark-file-1><DL><p><DT><A HREF=\"https://l.se/\">L\xc3\xb6s</A>"
        "<DT><H3>Resor</H3><DL><p><DT><A HREF=\"https://sj.se/\">SJ</A>"
        "<DT><A HREF=\"https://vy.no/\">Vy</A></DL><p>"
        "<DT><H3>Tom</H3><DL><p></DL><p></DL>";
    const ImportOutcome done = importInto(m, parse(file));
    QVERIFY(!done.error.failed());
    QCOMPARE(done.entriesAdded, 3);
    QCOMPARE(done.listsAdded, 2);
    // New lists go in before those already there, in the order of the file. "Hem" moves from index
    // 0 to 2 by this and still has to be the current list. "Resor" is not among the lists but its
    // file name is occupied, hence "(2)".
    QCOMPARE(m.lists().items(), (QStringList{"Resor (2)", "Tom", "Hem"}));
    QCOMPARE(m.currentList(), QStringLiteral("Hem"));
    QCOMPARE(m.entries().items(), (QStringList{"Gammal", "Lös"}));
    QCOMPARE(readAll(folder + "/Hem.ini"),
             QByteArray("Gammal\r\nhttp://g.se/\r\nL\xf6s\r\nhttps://l.se/\r\n"));
    QCOMPARE(readAll(folder + "/Resor (2).ini"),
             QByteArray("SJ\r\nhttps://sj.se/\r\nVy\r\nhttps://vy.no/\r\n"));
    QCOMPARE(readAll(folder + "/Tom.ini"), QByteArray());
}

void BookmarksTest::addressesForBrowsers_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("address");
    QTest::newRow("address") << "https://a.se/?x=1&y=2"
                             << "https://a.se/?x=1&y=2";
    QTest::newRow("www") << "www.a.se"
                         << "http://www.a.se";
    QTest::newRow("bare name") << "intranet"
                               << "http://intranet";
    // Guards against looking for "http" alone at the start: without "://" after it this is a bare
    // host name and needs the scheme.
    QTest::newRow("starts like http") << "httpbin.org"
                                      << "http://httpbin.org";
    QTest::newRow("mailto") << "MAILTO:a@b.se"
                            << "MAILTO:a@b.se";
    QTest::newRow("drive path") << "C:\\Mina dokument\\rapport.doc"
                                << "file:///C:/Mina%20dokument/rapport.doc";
    // The "#" must be encoded, or a browser would take "#2" for a fragment and look for a file
    // with a shorter name. "Ä" is written as its UTF-8 bytes, not as its code page byte.
    QTest::newRow("path of this system") << "/home/anna/Ärenden #2"
                                         << "file:///home/anna/%C3%84renden%20%232";
    QTest::newRow("network path") << "\\\\server\\delat\\fil.txt"
                                  << "file://server/delat/fil.txt";
}

void BookmarksTest::addressesForBrowsers()
{
    QFETCH(QString, link);
    QFETCH(QString, address);
    QCOMPARE(addressForBrowser(link), address);
}

void BookmarksTest::exportReadBackGivesTheSamePairs()
{
    // The entries cover what could be lost on the way: HTML's special characters, a leading space,
    // links without a scheme, file paths, code page letters and a list with no entries.
    const QList<ExportList> lists{
        {"Jobb & fritid",
         {{"Tom & Jerry's \"<sida>\"", "https://a.se/?x=1&y=2"},
          {" inledande blanksteg", "www.b.se"},
          {"Rapport", "C:\\Mina dokument\\rapport.doc"},
          {"Hem", "/home/anna/Ärenden #2"},
          {"Räksmörgås €", "http://www.räksmörgås.se/å"},
          {"Post", "mailto:a@b.se"},
          {"Namn", "intranet"}}},
        {"Tom", {}},
        {"Resor", {{"SJ", "https://sj.se/"}}},
    };
    QTemporaryDir dir;
    for (const ExportList& l : lists) {
        QStringList lines;
        for (const store::Entry& e : l.entries)
            lines << e.description << e.link;
        QVERIFY(!store::writeFileAtomically(store::joinPath(dir.path(), l.name + ".ini"),
                                            store::encodeLines(lines))
                     .failed());
    }
    QList<ExportList> read;
    // What follows is compared with the lists as read here and not with the table above, so the
    // test does not depend on the order in which readLists returns them.
    QVERIFY(!readLists(dir.path(), read).failed());
    const QByteArray file = exportFile(read);
    QVERIFY(file.startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"));
    QVERIFY(file.contains("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"));
    QVERIFY(file.contains("<H3>Jobb &amp; fritid</H3>"));
    QVERIFY(file.contains(">Tom &amp; Jerry&#39;s &quot;&lt;sida&gt;&quot;</A>"));
    // The list files hold these letters as single code page bytes, while the export declares UTF-8
    // and must contain them in that form.
    QVERIFY(file.contains(QString("Räksmörgås").toUtf8()));

    // Imported into an empty folder: the same lists with the same pairs.
    const ParseResult parsed = parse(file);
    QCOMPARE(parsed.status, ParseStatus::Ok);
    const ImportPlan p = plan(parsed, {QStringLiteral("Standard-lista")}, {});
    QVERIFY(p.currentList.isEmpty());
    QCOMPARE(p.skippedTotal(), 0);
    // Checked before the loop, which uses the index of one list in the other.
    QCOMPARE(p.newLists.size(), read.size());
    for (qsizetype i = 0; i < read.size(); ++i) {
        QCOMPARE(p.newLists[i].name, read[i].name);
        QCOMPARE(p.newLists[i].entries, read[i].entries);
    }
}

QTEST_MAIN(BookmarksTest)
#include "tst_bookmarkimport.moc"

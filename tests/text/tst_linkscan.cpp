// Splitting texts, the line recogniser, and the whole-file span scan with its check step.
#include "text/cp1252.h"
#include "text/linkscan.h"

#include <QtTest>

// Qt Test pairs each test with the slot of the same name ending in _data and runs the test once
// for each row made there. A new case is therefore usually just a new row, and a failure is
// reported with the row's name.
class LinkScanTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitsText_data();
    void splitsText();
    void recognisesOneLinkPerLine_data();
    void recognisesOneLinkPerLine();
    void scansSpansAndCutsThemBack_data();
    void scansSpansAndCutsThemBack();
};

// A delimiter ends a part, and what follows the last delimiter is a part only if it is not empty.
// So "a|b|" gives two parts where QString::split would give three, and "|" gives one empty part.
// Empty parts at the start or in the middle are kept, and an empty text still gives one empty
// element.
void LinkScanTest::splitsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<QStringList>("parts");

    QTest::newRow("three protocols") << "http://|https://|ftp://"
                                     << "|" << QStringList{"http://", "https://", "ftp://"};
    QTest::newRow("empty text gives one empty element") << ""
                                                        << "|" << QStringList{""};
    QTest::newRow("delimiter at the end adds nothing") << "a|b|"
                                                       << "|" << QStringList{"a", "b"};
    QTest::newRow("two delimiters in a row") << "a||b"
                                             << "|" << QStringList{"a", "", "b"};
    QTest::newRow("delimiter at the start") << "|a"
                                            << "|" << QStringList{"", "a"};
    QTest::newRow("delimiter alone") << "|"
                                     << "|" << QStringList{""};
    QTest::newRow("no delimiter") << "abc"
                                  << "|" << QStringList{"abc"};
    // The whole delimiter is skipped after each part, so no ">" is left at the start of "b" and
    // "c".
    QTest::newRow("longer delimiter") << "a<>b<>c"
                                      << "<>" << QStringList{"a", "b", "c"};
    QTest::newRow("case-sensitive") << "aXbxc"
                                    << "x" << QStringList{"aXb", "c"};
    // An empty delimiter would never shrink the rest of the text.
    QTest::newRow("empty delimiter") << "a b"
                                     << "" << QStringList{"a b"};
}

void LinkScanTest::splitsText()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    QFETCH(QStringList, parts);
    QCOMPARE(dela_text(text, delimiter), parts);
    if (delimiter == QLatin1String(" "))
        QCOMPARE(dela_text(text), parts);
}

void LinkScanTest::recognisesOneLinkPerLine_data()
{
    QTest::addColumn<QString>("line");
    // from counts from 1. The rows write qsizetype(1) because Qt Test wants a value of exactly the
    // column's type, and a plain 1 is an int.
    QTest::addColumn<qsizetype>("from");
    QTest::addColumn<QString>("link");

    // The link ends with ".ASPX", so the query "?id=7" and the words after it are dropped.
    QTest::newRow("https with upper-case aspx, query and words")
        << "Se https://www.Exempel.se/Konto/Sida.ASPX?id=7 och mer" << qsizetype(1)
        << "https://www.Exempel.se/Konto/Sida.ASPX";
    QTest::newRow("ftp with an unlisted extension runs to the last slash")
        << "ftp://ftp.exempel.se/pub/program/fil.zip" << qsizetype(1) << "ftp://ftp.exempel.se/pub/program/";
    QTest::newRow("no slash after the protocol gives the protocol alone")
        << "Startsida: http://www.exempel.se" << qsizetype(1) << "http://";
    QTest::newRow("empty line") << "" << qsizetype(1) << "";
    QTest::newRow("no protocol") << "Ingen länk www.exempel.se/sida.html" << qsizetype(1) << "";
    QTest::newRow("upper-case protocol and extension keep their case")
        << "HTTP://WWW.STOR.SE/INDEX.HTM" << qsizetype(1) << "HTTP://WWW.STOR.SE/INDEX.HTM";
    // Both extensions match at the same dot, and the longer one must win, or the link would lose
    // its "l".
    QTest::newRow(".html rather than .htm")
        << "http://a.se/x.html#topp" << qsizetype(1) << "http://a.se/x.html";
    QTest::newRow(".aspx rather than .asp") << "http://a.se/x.aspx" << qsizetype(1) << "http://a.se/x.aspx";
    QTest::newRow(".shtml") << "http://a.se/x.shtml" << qsizetype(1) << "http://a.se/x.shtml";
    QTest::newRow("the first extension after the protocol ends the link")
        << "http://a.se/x.php/y.html" << qsizetype(1) << "http://a.se/x.php";
    // Unlike länkimport_kontroll, this recogniser does not stop at a quote, a ">" or a space, so
    // the link reaches into the text after the anchor.
    QTest::newRow("extension search runs across spaces and quotes")
        << "<a href=\"http://a.se/\">A</a> b.htm" << qsizetype(1) << "http://a.se/\">A</a> b.htm";
    QTest::newRow("the earliest protocol wins")
        << "ftp://f.se/a.htm och http://h.se/b.htm" << qsizetype(1) << "ftp://f.se/a.htm";
    QTest::newRow("https is not taken for http")
        << "https://s.se/a.php" << qsizetype(1) << "https://s.se/a.php";
    // Position 10 is the "s" of "a.se", past the start of the first protocol, so the search finds
    // the ftp link that starts at position 19.
    QTest::newRow("search starts at from")
        << "http://a.se/x.htm ftp://b.se/y.php" << qsizetype(10) << "ftp://b.se/y.php";
    // The line has 12 characters, so 13 is one past the last and must give an empty result rather
    // than fail.
    QTest::newRow("from beyond the end") << "http://a.se/" << qsizetype(13) << "";
    QTest::newRow("a protocol cut by the end of the line") << "se http:/" << qsizetype(1) << "";
    // A line break inside a line read by lines is a lone LF, an ordinary character.
    QTest::newRow("lone LF inside the link")
        << "http://a.se/\nx.htm" << qsizetype(1) << "http://a.se/\nx.htm";

    // Both lengths are above 32767, the largest signed 16-bit number. The link in the first row
    // starts after 40000 characters and is itself 12 + 40000 + 7 = 40019 long, so both its start
    // and its length would overflow such a number.
    const QString before(40000, QLatin1Char('x'));
    const QString path(40000, QLatin1Char('y'));
    QTest::newRow("positions beyond 32767")
        << before + "http://a.se/" + path + "/z.html" << qsizetype(1) << "http://a.se/" + path + "/z.html";
    QTest::newRow("last slash beyond 32767")
        << "ftp://a.se/" + path + "/fil.zip" << qsizetype(1) << "ftp://a.se/" + path + "/";
}

void LinkScanTest::recognisesOneLinkPerLine()
{
    QFETCH(QString, line);
    QFETCH(qsizetype, from);
    QFETCH(QString, link);
    QCOMPARE(hitta_länk(line, from), link);
}

void LinkScanTest::scansSpansAndCutsThemBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("spans");
    QTest::addColumn<QStringList>("checked");

    QTest::newRow("anchor closed by a double quote")
        << "<a href=\"http://a.se/sida.html\">Sida</a>" << QStringList{"http://a.se/sida.html"}
        << QStringList{"http://a.se/sida.html"};
    QTest::newRow("span swallows a relative link")
        << "<a href=\"http://a.se/\">A</a> <a href=\"b/sida.html\">B</a>"
        << QStringList{"http://a.se/\">A</a> <a href=\"b/sida.html"} << QStringList{"http://a.se/"};
    QTest::newRow("plain text with a space before .html")
        << "Se http://a.se/om oss.html nu" << QStringList{"http://a.se/om oss.html"}
        << QStringList{"http://a.se/om"};
    QTest::newRow(".htm followed later by .html")
        << "<a href=\"http://a.se/x.htm\">X</a>\r\n<a href=\"http://b.se/y.html\">Y</a>"
        << QStringList{"http://a.se/x.htm\">X</a>\r\n<a href=\"http://b.se/y.html"}
        << QStringList{"http://a.se/x.htm"};
    QTest::newRow(".htm ends spans only when no .html is left")
        << "http://a.se/x.htm och http://b.se/y.htm" << QStringList{"http://a.se/x.htm", "http://b.se/y.htm"}
        << QStringList{"http://a.se/x.htm", "http://b.se/y.htm"};
    // ".HTML" is passed over and the span runs on to the lower-case ".html", but the double quote
    // after it still cuts the link in the right place.
    QTest::newRow("upper-case extension does not end a span")
        << "<a href=\"http://a.se/X.HTML\">X</a> <a href=\"http://b.se/y.html\">"
        << QStringList{"http://a.se/X.HTML\">X</a> <a href=\"http://b.se/y.html"}
        << QStringList{"http://a.se/X.HTML"};
    QTest::newRow("upper-case protocol, https and ftp start no span")
        << "HTTP://A.SE/X.HTML https://b.se/y.html ftp://c.se/z.html" << QStringList{} << QStringList{};
    // Equal links are not merged by the scan or by the check.
    QTest::newRow("the same link twice gives two candidates")
        << "http://a.se/x.html http://a.se/x.html" << QStringList{"http://a.se/x.html", "http://a.se/x.html"}
        << QStringList{"http://a.se/x.html", "http://a.se/x.html"};
    QTest::newRow("no extension after the protocol")
        << "http://a.se/ och mer" << QStringList{} << QStringList{};
    QTest::newRow("no protocol") << "<a href=\"sida.html\">S</a>" << QStringList{} << QStringList{};
    // The ">" comes before the first double quote here, so the cut must be at whichever of the two
    // comes first.
    QTest::newRow("cut at > before a double quote")
        << "<http://a.se/x>\"y\".html" << QStringList{"http://a.se/x>\"y\".html"}
        << QStringList{"http://a.se/x"};
    // A link never runs on past the end of its line.
    QTest::newRow("line break without space or quote")
        << "http://a.se/\r\nsida.html" << QStringList{"http://a.se/\r\nsida.html"}
        << QStringList{"http://a.se/"};
    QTest::newRow("lone LF") << "http://a.se/\nsida.html" << QStringList{"http://a.se/\nsida.html"}
                             << QStringList{"http://a.se/"};
    // The scan looks for the ':' of the protocol and the '.' of the extensions first.
    QTest::newRow("colons and dots that start nothing")
        << "kl. 12:30. http:/x http://a.se/x.ht.htm:" << QStringList{"http://a.se/x.ht.htm"}
        << QStringList{"http://a.se/x.ht.htm"};
    // ".ht" is short of an extension and "http:/" of a protocol, and the scan must not match
    // either by reading past the end.
    QTest::newRow("protocol and extension cut off by the end")
        << "http://a.se/x.ht och http:/" << QStringList{} << QStringList{};
    // The letters and the dash take one byte each in the code page. The span decodes back to the
    // same text, and the cut falls at the space before the dash.
    QTest::newRow("letters of the code page in a span")
        << "http://a.se/räksmörgås – meny.html" << QStringList{"http://a.se/räksmörgås – meny.html"}
        << QStringList{"http://a.se/räksmörgås"};
}

// The check changes the list of candidates in place, so the raw spans are compared before it runs.
void LinkScanTest::scansSpansAndCutsThemBack()
{
    QFETCH(QString, text);
    QFETCH(QStringList, spans);
    QFETCH(QStringList, checked);
    // A QByteArrayView owns no data, so the encoded text is kept in a variable of its own for as
    // long as the candidates are used.
    const QByteArray bytes = cp1252::encode(text);
    QList<QByteArrayView> candidates = scanSpans(bytes);
    QCOMPARE(decodeSpans(candidates), spans);
    länkimport_kontroll(candidates);
    QCOMPARE(decodeSpans(candidates), checked);
}

// The class is declared in a source file and not in a header, so the code that moc makes for it is
// included below.
QTEST_MAIN(LinkScanTest)
#include "tst_linkscan.moc"

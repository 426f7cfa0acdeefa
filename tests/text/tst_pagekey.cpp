// Which links are the same page, and which kind of check each link gets.
#include "text/pagekey.h"

#include <QtTest>

// Runs two table-driven checks on pagekey: whether two links get equal keys, and which kind, web
// address or local path a link yields. Qt Test fills each table from the function with the _data
// suffix, then runs the function of the same name without it once per row. A new case therefore
// needs just a new row, with its values in the order of the columns.
class PageKeyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void samePage_data();
    void samePage();
    void kinds_data();
    void kinds();
};

void PageKeyTest::samePage_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    QTest::newRow("scheme case") << "HTTP://a.se/x" << "http://a.se/x" << true;
    QTest::newRow("host case") << "http://A.Se/x" << "http://a.se/x" << true;
    // The key has to leave out the scheme: https on one side and http on the other still make one
    // page.
    QTest::newRow("http and https") << "https://a.se/x" << "http://a.se/x" << true;
    QTest::newRow("www.") << "http://www.a.se/x" << "http://a.se/x" << true;
    QTest::newRow("WWW. in capitals") << "http://WWW.A.SE/x" << "https://a.se/x" << true;
    QTest::newRow("bare www. form") << "www.a.se/x" << "http://a.se/x" << true;
    QTest::newRow("default port 80") << "http://a.se:80/x" << "http://a.se/x" << true;
    // With 443 dropped as the default port of https, the link must match an http link that names
    // no port.
    QTest::newRow("default port 443") << "https://a.se:443/x" << "http://a.se/x" << true;
    QTest::newRow("trailing slash") << "http://a.se/x/" << "http://a.se/x" << true;
    QTest::newRow("host alone with slash") << "http://a.se/" << "http://a.se" << true;
    QTest::newRow("slash before the query") << "http://a.se/x/?q=1" << "http://a.se/x?q=1" << true;
    QTest::newRow("blanks around") << "  http://a.se/x " << "http://a.se/x" << true;

    QTest::newRow("path case counts") << "http://a.se/X" << "http://a.se/x" << false;
    QTest::newRow("other port") << "http://a.se:8080/x" << "http://a.se/x" << false;
    QTest::newRow("other query") << "http://a.se/x?q=1" << "http://a.se/x?q=2" << false;
    QTest::newRow("fragment counts") << "http://a.se/x#a" << "http://a.se/x" << false;
    QTest::newRow("other subdomain") << "http://w3.a.se/x" << "http://a.se/x" << false;
    QTest::newRow("www in the path") << "http://a.se/www.x" << "http://a.se/x" << false;
    // A link that is no web address still needs a key that is not empty, or samePage() would get
    // false here.
    QTest::newRow("mailto exact") << "mailto:a@b.se" << "mailto:a@b.se" << true;
    QTest::newRow("mailto case counts") << "mailto:A@b.se" << "mailto:a@b.se" << false;
    QTest::newRow("ftp is no web link") << "ftp://a.se/x" << "http://a.se/x" << false;
    QTest::newRow("path exact") << "/home/a.txt" << "/home/a.txt" << true;
    QTest::newRow("empty links are no page") << "" << "" << false;
}

void PageKeyTest::samePage()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    const QString ka = pagekey::key(a);
    // Equal keys are not enough: in the row with two empty links the keys are equal in any case,
    // so only the test for an empty key can give false. Testing ka alone will do, since an empty
    // second key cannot equal a filled ka.
    QCOMPARE(!ka.isEmpty() && ka == pagekey::key(b), same);
}

void PageKeyTest::kinds_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("asked"); // the address asked, or the path looked up

    using K = pagekey::Kind;
    QTest::newRow("http") << "http://a.se/x" << int(K::Web) << "http://a.se/x";
    QTest::newRow("HTTPS") << "HTTPS://a.se" << int(K::Web) << "HTTPS://a.se";
    QTest::newRow("www.") << "www.a.se" << int(K::Web) << "http://www.a.se";
    QTest::newRow("file address") << "file:///tmp/a%20b.txt" << int(K::Path) << "/tmp/a b.txt";
    QTest::newRow("file address of localhost") << "file://localhost/tmp/a" << int(K::Path) << "/tmp/a";
    QTest::newRow("file address of a server") << "file://server/share/a" << int(K::Other) << "";
    QTest::newRow("absolute path") << "/tmp/a" << int(K::Path) << "/tmp/a";
    // Begins with a slash like the row above, but the second slash must keep it from being taken
    // for a local path.
    QTest::newRow("network path") << "//server/share" << int(K::Other) << "";
    QTest::newRow("drive path") << "C:\\Program\\a.exe" << int(K::Other) << "";
    QTest::newRow("mailto") << "mailto:a@b.se" << int(K::Other) << "";
    QTest::newRow("ftp") << "ftp://a.se" << int(K::Other) << "";
    QTest::newRow("bare host") << "a.se" << int(K::Other) << "";
}

void PageKeyTest::kinds()
{
    QFETCH(QString, link);
    QFETCH(int, kind);
    QFETCH(QString, asked);
    QCOMPARE(int(pagekey::kindOf(link)), kind);
    // For links of kind Other neither address is asked for, so the empty third column of their
    // rows is not compared.
    if (kind == int(pagekey::Kind::Web))
        QCOMPARE(pagekey::webAddress(link), asked);
    if (kind == int(pagekey::Kind::Path))
        QCOMPARE(pagekey::localPath(link), asked);
}

QTEST_MAIN(PageKeyTest)
#include "tst_pagekey.moc"

// Which clipboard texts the clipboard watcher takes as links, and in what form.
#include "text/cliplink.h"

#include <QtTest>

// Qt Test pairs the slots by name: link_data() fills a table and link() runs once for each of its
// rows.
class ClipLinkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void link_data();
    void link();
};

void ClipLinkTest::link_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("captured");
    QTest::addColumn<QString>("link");

    QTest::newRow("http") << "http://www.example.se/a" << true << "http://www.example.se/a";
    // Prefixes are matched in lower case only, and the text is not lowered first.
    QTest::newRow("HTTP upper case") << "HTTP://www.example.se" << false << "";
    QTest::newRow("https") << "https://example.se/" << false << "";
    QTest::newRow("www") << "www.example.se" << true << "www.example.se";
    QTest::newRow("WWW") << "WWW.example.se" << false << "";
    QTest::newRow("Www") << "Www.example.se" << false << "";
    QTest::newRow("ftp") << "ftp://ftp.example.se/pub" << true << "ftp://ftp.example.se/pub";
    QTest::newRow("FTP") << "FTP://ftp.example.se/pub" << false << "";
    // The whole prefix with nothing after it is enough, while "http:/" below is one character
    // short and is refused.
    QTest::newRow("shorter than a prefix") << "www" << true << "www";
    QTest::newRow("part of a prefix") << "http:/" << false << "";
    QTest::newRow("mail address") << "anna@example.se" << true << "mailto:anna@example.se";
    QTest::newRow("mailto already") << "mailto:anna@example.se" << true << "mailto:anna@example.se";
    // The test for an existing "mailto:" is case-sensitive too, hence the doubled prefix.
    QTest::newRow("MAILTO gets another")
        << "MAILTO:anna@example.se" << true << "mailto:MAILTO:anna@example.se";
    // An @ outweighs the web prefix: this address gets "mailto:", and so does the https one below,
    // which without the @ would be refused.
    QTest::newRow("@ in a web address")
        << "http://user@example.se/" << true << "mailto:http://user@example.se/";
    QTest::newRow("@ in https") << "https://user@example.se/" << true << "mailto:https://user@example.se/";
    QTest::newRow("bare domain") << "example.se" << false << "";
    QTest::newRow("file path") << "C:\\Dokument\\rapport.doc" << false << "";
    // Leading spaces are not trimmed, so the prefix is not at the start.
    QTest::newRow("leading space") << " http://example.se" << false << "";
    QTest::newRow("empty") << "" << false << "";
    // Only the first line counts.
    QTest::newRow("address then CR LF") << "http://example.se\r\n" << true << "http://example.se";
    // The cut is at the LF, and in the row above the CR before it goes too.
    QTest::newRow("address then LF and more") << "www.a.se\nwww.b.se" << true << "www.a.se";
    QTest::newRow("@ only on a later line") << "Hej!\r\nanna@example.se" << false << "";
    QTest::newRow("first line empty") << "\nhttp://example.se" << false << "";
}

void ClipLinkTest::link()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, captured);
    QFETCH(QString, link);
    const std::optional<QString> got = clipboardLink(clipboard);
    QCOMPARE(got.has_value(), captured);
    // A failed QCOMPARE returns from the function, so got holds a value when it is read here. For
    // refused texts the link column is not compared.
    if (captured)
        QCOMPARE(*got, link);
}

QTEST_GUILESS_MAIN(ClipLinkTest)
#include "tst_cliplink.moc"

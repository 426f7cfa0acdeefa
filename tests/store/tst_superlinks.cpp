// Looking keywords up in the superlink file.
#include "text/cp1252.h"
#include "text/linereader.h"
#include "store/superlinks.h"

#include <QtTest>

class SuperlinksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lookup_data();
    void lookup();
    void matchingAgreesWithLineByLineReading();
};

void SuperlinksTest::lookup_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches"); // typing turns the text green
    QTest::addColumn<bool>("pastEnd"); // Enter fails on a keyword without its link
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("link");

    const QByteArray twoCases = "x\r\nhttp://first\r\nX\r\nhttp://second\r\n";
    QTest::newRow("lower case") << twoCases << "x" << true << false << true << "http://first";
    QTest::newRow("upper case") << twoCases << "X" << true << false << true << "http://second";
    QTest::newRow("trailing blank") << twoCases << "x " << false << false << false << "";
    QTest::newRow("first of two wins")
        << QByteArray("k\r\none\r\nk\r\ntwo\r\n") << "k" << true << false << true << "one";
    QTest::newRow("link line is no keyword")
        << QByteArray("k\r\nwww.a.se\r\n") << "www.a.se" << false << false << false << "";
    QTest::newRow("empty link line") << QByteArray("tom\r\n\r\nb\r\nwww.b.se\r\n") << "tom" << true << false
                                     << true << "";
    QTest::newRow("empty text never matches")
        << QByteArray("\r\nwww.a.se\r\n") << "" << false << false << false << "";
    QTest::newRow("last line without CR LF")
        << QByteArray("k\r\nwww.a.se") << "k" << true << false << true << "www.a.se";
    // The desktop's editor writes LF alone.
    QTest::newRow("lone LF ends a line")
        << QByteArray("k\nwww.a.se\r\n") << "k" << true << false << true << "www.a.se";
    QTest::newRow("LF line ends throughout")
        << QByteArray("a\nwww.a.se\nb\nwww.b.se\n") << "b" << true << false << true << "www.b.se";
    QTest::newRow("LF line ends, link is no keyword")
        << QByteArray("a\nwww.a.se\nb\nwww.b.se\n") << "www.a.se" << false << false << false << "";
    QTest::newRow("two LFs are two line ends")
        << QByteArray("a\n\nb\nwww.b.se\n") << "b" << true << false << true << "www.b.se";
    QTest::newRow("LF CR is two line ends")
        << QByteArray("a\n\rb\nwww.b.se\n") << "b" << true << false << true << "www.b.se";
    QTest::newRow("text holding a LF") << QByteArray("a\nb\r\n") << "a\nb" << false << false << false << "";
    QTest::newRow("code page") << (cp1252::encode(u"Årsmöte") + "\r\n" + cp1252::encode(u"C:\\Möten\\år.txt")
                                   + "\r\n")
                               << QStringLiteral("Årsmöte") << true << false << true
                               << QStringLiteral("C:\\Möten\\år.txt");
    QTest::newRow("text outside the code page")
        << QByteArray("a?b\r\nwww.a.se\r\n") << QStringLiteral("a\u4e00b") << false << false << false << "";
    QTest::newRow("keyword without link, typed")
        << QByteArray("a\r\nwww.a.se\r\nslut\r\n") << "slut" << true << true << false << "";
    QTest::newRow("keyword without link, not found earlier")
        << QByteArray("a\r\nwww.a.se\r\nslut\r\n") << "okänt" << false << true << false << "";
    QTest::newRow("keyword without link, found earlier")
        << QByteArray("a\r\nwww.a.se\r\nslut\r\n") << "a" << true << false << true << "www.a.se";
    const QByteArray longFile = QByteArray("a\r\nbb\r\n").repeated(5000) + "slut\r\nx\r\n";
    QTest::newRow("keyword far down") << longFile << "slut" << true << false << true << "x";
    QTest::newRow("link far down") << longFile << "x" << false << false << false << "";
    QTest::newRow("blank line after the last pair")
        << QByteArray("a\r\nwww.a.se\r\n\r\n") << "b" << false << true << false << "";
}

void SuperlinksTest::lookup()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    QFETCH(bool, pastEnd);
    QFETCH(bool, found);
    QFETCH(QString, link);

    QCOMPARE(store::superlinkMatches(file, typed), matches);

    QString gotLink = QStringLiteral("stale");
    bool gotFound = true;
    const store::Error err = store::findSuperlink(file, typed, gotLink, gotFound);
    QCOMPARE(err.code, pastEnd ? store::Error::pastEndOfFile().code : 0);
    QCOMPARE(gotFound, found);
    QCOMPARE(gotLink, link);
}

// Typing looks for a keyword with a fast search over the whole file; it must find
// exactly the keyword lines that reading the file pair by pair finds, with CR LF, a
// lone CR and a lone LF each ending a line. Random files
// over a few bytes, with every kind of line end, put hits on keyword and link lines,
// right after CR LF, after a lone LF, at the very end, and across the blocks the search
// compares at once; a tab after a hit is a control byte that only looks like a line end
// to the search's first test.
void SuperlinksTest::matchingAgreesWithLineByLineReading()
{
    const auto lineByLine = [](QByteArrayView data, QByteArrayView wanted) {
        AnyLineEndReader reader(data);
        while (!reader.atEnd()) {
            if (reader.next() == wanted)
                return true;
            if (!reader.atEnd())
                reader.next();
        }
        return false;
    };
    QRandomGenerator rng(20240611);
    const char alphabet[] = {'a', 'b', '\r', '\n', '\t'};
    const char typedAlphabet[] = {'a', 'b', '\n'};
    for (int round = 0; round < 20000; ++round) {
        QByteArray file;
        const int length = rng.bounded(round % 10 == 0 ? 400 : 40);
        for (int i = 0; i < length; ++i)
            file += alphabet[rng.bounded(5)];
        QByteArray typed;
        const int typedLength = 1 + rng.bounded(3);
        for (int i = 0; i < typedLength; ++i)
            typed += typedAlphabet[rng.bounded(round % 3 == 0 ? 3 : 2)];
        const bool expected = lineByLine(file, typed);
        if (store::superlinkMatches(file, QString::fromLatin1(typed)) != expected)
            QFAIL(qPrintable(QStringLiteral("file %1, typed %2: expected %3")
                                 .arg(QString::fromLatin1(file.toPercentEncoding()),
                                      QString::fromLatin1(typed.toPercentEncoding()),
                                      expected ? "a match" : "none")));
    }
}

QTEST_GUILESS_MAIN(SuperlinksTest)
#include "tst_superlinks.moc"

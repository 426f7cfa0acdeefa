// The code page and the line reader that every text file of the program goes through.
#include "text/cp1252.h"
#include "text/linereader.h"

#include <QtTest>

// Checks the cp1252 functions, which turn bytes into QString text and back, and LineReader, which
// cuts bytes into lines. The code page tests compare known characters as well as round trips,
// since a round trip alone would also pass with a table that is wrong in the same way in both
// directions. The line tests drain a reader through atEnd() and next() and compare the whole list,
// so a lost or surplus line fails too.
class TextFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyByteRoundTrips();
    void decodesTheHighHalf_data();
    void decodesTheHighHalf();
    void refusesWhatTheCodePageCannotHold_data();
    void refusesWhatTheCodePageCannotHold();
    void decodeLowerMatchesToLower();
    void splitsLines_data();
    void splitsLines();
};

void TextFilesTest::everyByteRoundTrips()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // One byte has to give exactly one UTF-16 unit, hence 256 for all the byte values.
    const QString text = cp1252::decode(all);
    QCOMPARE(text.size(), 256);
    QVERIFY(cp1252::canEncode(text));
    QCOMPARE(cp1252::encode(text), all);
}

void TextFilesTest::decodesTheHighHalf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("swedish letters") << QByteArray("\xe5\xe4\xf6\xc5\xc4\xd6") << QStringLiteral("åäöÅÄÖ");
    QTest::newRow("euro and dashes") << QByteArray("\x80\x96\x97") << QStringLiteral("€–—");
    QTest::newRow("quotes") << QByteArray("\x93x\x94") << QStringLiteral("“x”");
    // 0x81 has no character in the code page, so it decodes to the code point of the same number,
    // which keeps the round trip whole.
    QTest::newRow("undefined byte") << QByteArray("\x81") << QString(QChar(0x81));
}

void TextFilesTest::decodesTheHighHalf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(cp1252::decode(bytes), text);
    QCOMPARE(cp1252::encode(text), bytes);
}

void TextFilesTest::refusesWhatTheCodePageCannotHold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("firstBad");
    QTest::newRow("plain") << QStringLiteral("Göteborg – 5 €") << -1;
    QTest::newRow("greek") << QStringLiteral("abc\u03a9") << 3;
    // The index counts UTF-16 units; the emoji is a surrogate pair that starts at 1.
    QTest::newRow("emoji") << QStringLiteral("x\U0001F600") << 1;
    // Byte 0x80 already means the euro sign, so U+0080 itself has no byte left, unlike U+0081,
    // which byte 0x81 decodes to.
    QTest::newRow("c1 control of a defined byte") << QString(QChar(0x80)) << 0;
}

void TextFilesTest::refusesWhatTheCodePageCannotHold()
{
    QFETCH(QString, text);
    QFETCH(int, firstBad);
    QCOMPARE(cp1252::firstUnencodable(text), qsizetype(firstBad));
    QCOMPARE(cp1252::canEncode(text), firstBad < 0);
}

void TextFilesTest::decodeLowerMatchesToLower()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QCOMPARE(cp1252::decodeLower(all), cp1252::decode(all).toLower());
}

void TextFilesTest::splitsLines_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QByteArray() << QStringList{};
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("lone lf is a character") << QByteArray("a\nb\nc\n") << QStringList{"a\nb\nc\n"};
    QTest::newRow("lone cr ends a line") << QByteArray("a\rb") << QStringList{"a", "b"};
    // The first CR ends "a"; the second pairs with the LF and ends an empty line.
    QTest::newRow("cr cr lf") << QByteArray("a\r\r\n") << QStringList{"a", ""};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << QStringList{"", ""};
    QTest::newRow("lf after crlf") << QByteArray("a\r\n\nb\r\n") << QStringList{"a", "\nb"};
    // The reader looks for line ends many bytes at a time: ends on either side of every
    // 64th byte, lines longer than that, and the last bytes of the data.
    const QByteArray x63(63, 'x');
    const QByteArray y200(200, 'y');
    // The CR is byte 64 and the LF byte 65, so the pair must still count as one line end across
    // that boundary.
    QTest::newRow("cr lf across the 64th byte") << (x63 + "\r\nb\r\n") << QStringList{QString(x63), "b"};
    QTest::newRow("cr as the 64th and 65th byte")
        << (x63 + "\r\r" + y200) << QStringList{QString(x63), "", QString(y200)};
    QTest::newRow("long line between short ones")
        << ("a\r" + y200 + "\r\nb\r\n" + y200) << QStringList{"a", QString(y200), "b", QString(y200)};
    QTest::newRow("long line, then short ones in the last bytes")
        << (y200 + "\r\na\rb") << QStringList{QString(y200), "a", "b"};
    QTest::newRow("one long line") << y200 << QStringList{QString(y200)};
    QByteArray many;
    QStringList manyLines;
    for (int k = 0; k < 100; ++k) {
        manyLines << QString("line %1").arg(k);
        many += manyLines.last().toLatin1() + (k % 3 == 1 ? "\r" : "\r\n");
    }
    QTest::newRow("many short lines to the end") << many << manyLines;
    manyLines << "\n";
    QTest::newRow("many short lines, then a lone lf") << (many + "\n") << manyLines;
}

void TextFilesTest::splitsLines()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, lines);
    QStringList got;
    LineReader r(data);
    while (!r.atEnd())
        got.append(QString::fromLatin1(r.next()));
    QCOMPARE(got, lines);
}

QTEST_GUILESS_MAIN(TextFilesTest)
#include "tst_text_files.moc"

// Sorting many items at once by the prefixes of their sort keys must give exactly the
// order of the full comparison (key, then text), whatever the keys share.
#include "text/cp1252.h"
#include "text/sortkey.h"

#include <QtTest>

#include <algorithm>
#include <numeric>
#include <random>

class SortKeyTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void prefixSortAgreesWithFullComparison_data();
    void prefixSortAgreesWithFullComparison();
    void manySharingLongStarts();
    void swedishOrder();
};

namespace {

// The texts as a list file holds them, where the code page has their characters; a
// list sorts texts of both forms together.
QList<QByteArray> bytesOf(const QStringList& texts)
{
    QList<QByteArray> bytes;
    for (const QString& t : texts)
        bytes << (cp1252::canEncode(t) ? cp1252::encode(t) : QByteArray());
    return bytes;
}

// Text i as bytes when form says so for i and the code page can hold it.
enum class Form { Utf16, Bytes, Mixed };
sortkey::Text textIn(Form form, const QStringList& texts, const QList<QByteArray>& bytes, int i)
{
    const bool asBytes = form == Form::Bytes || (form == Form::Mixed && i % 2 == 1);
    if (asBytes && cp1252::canEncode(texts[i]))
        return sortkey::Text::fromCp1252(bytes[i]);
    return sortkey::Text(texts[i]);
}

// Sorted first by the sixteen leading key bytes into spare room, then each run of equal
// bytes in place.
QStringList radixSorted(const QStringList& texts, Form form = Form::Utf16)
{
    const QList<QByteArray> bytes = bytesOf(texts);
    const auto textOf = [&](int i) { return textIn(form, texts, bytes, i); };
    const auto tieLess = [&](int a, int b) { return sortkey::compareTexts(textOf(a), textOf(b)) < 0; };
    std::vector<sortkey::LongPrefixed<int>> items, spare;
    for (int i = 0; i < texts.size(); ++i)
        items.push_back(sortkey::longPrefixed(textOf(i), i));
    sortkey::sortPrefixedMany(items, spare, textOf, tieLess);
    QStringList sorted;
    for (const auto& p : items)
        sorted << texts[p.item];
    return sorted;
}

// The radix sort of the texts, and the comparison of texts without keys, must agree with
// sorting by the keys made whole (then by the texts).
void sortsAsTheKeysDo(const QStringList& texts)
{
    QList<QByteArray> keys;
    for (const QString& t : texts)
        keys.append(sortkey::make(t));
    auto fullLess = [&](int a, int b) { return sortkey::less(keys[a], texts[a], keys[b], texts[b]); };

    std::vector<int> expected(size_t(texts.size()));
    std::iota(expected.begin(), expected.end(), 0);
    std::sort(expected.begin(), expected.end(), fullLess);

    const QList<QByteArray> bytes = bytesOf(texts);
    for (const Form form : {Form::Utf16, Form::Bytes, Form::Mixed})
        for (int a = 0; a < texts.size(); a += 7)
            for (int b = 0; b < texts.size(); b += 5)
                QCOMPARE(sortkey::less(textIn(form, texts, bytes, a), textIn(form, texts, bytes, b)),
                         fullLess(a, b));

    QStringList want;
    for (int i : expected)
        want << texts[i];
    QCOMPARE(radixSorted(texts), want);
    QCOMPARE(radixSorted(texts, Form::Bytes), want);
    QCOMPARE(radixSorted(texts, Form::Mixed), want);

    // Enough items for the passes on the leading bytes, and for the split of groups too
    // large for the cache: the texts many times over, sorted as each of them that many
    // times in its place.
    const qsizetype times = 40000 / texts.size() + 1;
    QStringList many;
    QStringList wantMany;
    for (qsizetype k = 0; k < times; ++k)
        many += texts;
    for (const QString& t : want)
        for (qsizetype k = 0; k < times; ++k)
            wantMany << t;
    QCOMPARE(radixSorted(many, Form::Mixed), wantMany);
}

} // namespace

void SortKeyTest::prefixSortAgreesWithFullComparison_data()
{
    QTest::addColumn<QStringList>("parts");
    // Every part is joined with every other one (and with itself), in both orders, so
    // the lists are long enough for the radix passes and share prefixes of every
    // length; the same text may stand several times.
    QTest::newRow("ties and case") << QStringList{"abc", "ABC", "Abc", "aBc", "abc", "ab", "AB", "a"};
    QTest::newRow("long common prefixes") << QStringList{"Programmering och annat ",
                                                         "Programmering och annat",
                                                         "Programmering och annan ",
                                                         "PROGRAMMERING OCH ANNAT ",
                                                         "Programmering och annat 2",
                                                         "x",
                                                         "programmering"};
    QTest::newRow("å ä ö and their neighbours")
        << QStringList{"å", "Å", "ä", "Ä", "ö", "Ö", "z", "Z", "aa", "æ", "ø", "ü", "y", "é", "e", "ß", "ss"};
    // Case variants whose bytes in the code page and whose UTF-16 codes are in opposite
    // orders (Ÿ is byte 0x9F but U+0178, ÿ is 0xFF): ties go by the characters.
    QTest::newRow("byte order against character order")
        << QStringList{"ÿ", "Ÿ", "y", "š", "Š", "s", "œ", "Œ"};
    QTest::newRow("keys that are prefixes of keys")
        << QStringList{"", "a", "a ", QString(QChar(0)), QString("a") + QChar(0), "a\t", " ", "!", "~"};
    QTest::newRow("digits and punctuation")
        << QStringList{"10 tips", "1", "9", "10", "(2019)", "-", "€", "– 5 €", "#", "0"};
    QTest::newRow("other scripts") << QStringList{"Ωmega", "ωmega", "Москва", "москва", "日本",
                                                  "a",     "ö",     "ÿ",      "Ā"};
    QTest::newRow("past 32 bytes, ending together")
        << QStringList{"abcdefghijklmnopqrstuvwxyzåäö0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZÅÄÖ0123456789",
                       "abcdefghijklmnopqrstuvwxyzåäö012345678", QString(40, QChar(0)), QString(40, 'a')};
    // Characters of the code page that take the wide form, before and past the first
    // sixteen key bytes.
    QTest::newRow("wide forms in code-page texts")
        << QStringList{"µµµµµ", "ƒunktion", "ªbc", "Mµ", "º", "ffffff"};
    QTest::newRow("sixteen bytes exactly")
        << QStringList{"abcdefghijklmnop",  "ABCDEFGHIJKLMNOP", "abcdefghijklmno",
                       "abcdefghijklmnopq", "abcdefghijklmnoq", "abcdefgh"};
}

void SortKeyTest::prefixSortAgreesWithFullComparison()
{
    QFETCH(QStringList, parts);
    QStringList texts;
    for (const QString& a : parts)
        for (const QString& b : parts)
            texts << a + b << b + a + a;
    std::mt19937 rng(7);
    std::shuffle(texts.begin(), texts.end(), rng);

    sortsAsTheKeysDo(texts);
}

// Groups large enough for the radix passes that agree for 8, 16, ... and more than 64
// key bytes, a letter of another script among them (three key bytes), before they differ.
void SortKeyTest::manySharingLongStarts()
{
    const QStringList stems{"Tågtider", "Programmering och annat, del ", QString(70, QLatin1Char('a')),
                            "Москва och Åre: " + QString(50, QLatin1Char('x'))};
    const QStringList tails{"", "a", "A", "ö", QString(QChar(0)), "€", "ß", "ss", "1", " "};
    QStringList texts;
    std::mt19937 rng(11);
    for (int i = 0; i < 3000; ++i) {
        QString t = stems[int(rng() % stems.size())];
        for (int k = int(rng() % 4); k > 0; --k)
            t += tails[int(rng() % tails.size())];
        texts << t;
    }
    sortsAsTheKeysDo(texts);
}

void SortKeyTest::swedishOrder()
{
    QStringList texts{"Öland", "åre", "Zeta", "ägg", "Ärla", "alfa", "École", "10 tips", "", "Beta", "ÅRE"};
    const QStringList got = radixSorted(texts);
    QCOMPARE(
        got,
        (QStringList{"", "10 tips", "alfa", "Beta", "École", "Zeta", "ÅRE", "åre", "ägg", "Ärla", "Öland"}));
}

QTEST_MAIN(SortKeyTest)
#include "tst_sortkey.moc"

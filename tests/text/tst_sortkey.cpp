// Sorting many items at once by the prefixes of their sort keys must give exactly the
// order of the full comparison (key, then text), whatever the keys share.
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
    void swedishOrder();
};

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
    QTest::newRow("keys that are prefixes of keys")
        << QStringList{"", "a", "a ", QString(QChar(0)), QString("a") + QChar(0), "a\t", " ", "!", "~"};
    QTest::newRow("digits and punctuation")
        << QStringList{"10 tips", "1", "9", "10", "(2019)", "-", "€", "– 5 €", "#", "0"};
    QTest::newRow("other scripts") << QStringList{"Ωmega", "ωmega", "Москва", "москва", "日本",
                                                  "a",     "ö",     "ÿ",      "Ā"};
    QTest::newRow("past 32 bytes, ending together")
        << QStringList{"abcdefghijklmnopqrstuvwxyzåäö0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZÅÄÖ0123456789",
                       "abcdefghijklmnopqrstuvwxyzåäö012345678", QString(40, QChar(0)), QString(40, 'a')};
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

    QList<QByteArray> keys;
    for (const QString& t : texts)
        keys.append(sortkey::make(t));
    auto fullLess = [&](int a, int b) { return sortkey::less(keys[a], texts[a], keys[b], texts[b]); };

    std::vector<int> expected(size_t(texts.size()));
    std::iota(expected.begin(), expected.end(), 0);
    std::sort(expected.begin(), expected.end(), fullLess);

    std::vector<sortkey::Prefixed<int>> items;
    for (int i = 0; i < texts.size(); ++i)
        items.push_back({sortkey::prefixOf(keys[i]), i});
    sortkey::sortPrefixed(
        items, [&](int i) { return QByteArrayView(keys[i]); },
        [&](int a, int b) { return texts[a] < texts[b]; });

    QStringList want, got;
    for (int i : expected)
        want << texts[i];
    for (const auto& p : items)
        got << texts[p.item];
    QCOMPARE(got, want);
}

void SortKeyTest::swedishOrder()
{
    QStringList texts{"Öland", "åre", "Zeta", "ägg", "Ärla", "alfa", "École", "10 tips", "", "Beta", "ÅRE"};
    std::vector<sortkey::Prefixed<int>> items;
    QList<QByteArray> keys;
    for (int i = 0; i < texts.size(); ++i) {
        keys.append(sortkey::make(texts[i]));
        items.push_back({sortkey::prefixOf(keys[i]), i});
    }
    sortkey::sortPrefixed(
        items, [&](int i) { return QByteArrayView(keys[i]); },
        [&](int a, int b) { return texts[a] < texts[b]; });
    QStringList got;
    for (const auto& p : items)
        got << texts[p.item];
    QCOMPARE(
        got,
        (QStringList{"", "10 tips", "alfa", "Beta", "École", "Zeta", "ÅRE", "åre", "ägg", "Ärla", "Öland"}));
}

QTEST_MAIN(SortKeyTest)
#include "tst_sortkey.moc"

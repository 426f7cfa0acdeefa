// A list filled from a list file's bytes must behave exactly as one filled with the
// decoded texts: the same order, the same items shown and read, the same answers to
// the duplicate checks, through adds, changes and removals.
#include "model/listboxmodel.h"
#include "text/cp1252.h"

#include <QAbstractItemModelTester>
#include <QtTest>

class ListBoxModelTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void filledFromBytesActsAsDecoded();
};

namespace {

void expectSame(const ListBoxModel& bytes, const ListBoxModel& decoded)
{
    QCOMPARE(bytes.count(), decoded.count());
    QCOMPARE(bytes.items(), decoded.items());
    for (int i = 0; i < decoded.count(); ++i) {
        QCOMPARE(bytes.at(i), decoded.at(i));
        QCOMPARE(bytes.data(bytes.index(i), Qt::DisplayRole),
                 decoded.data(decoded.index(i), Qt::DisplayRole));
    }
    for (const QString& t :
         {QStringLiteral("dup"), QStringLiteral("Ÿ"), QStringLiteral("ÿ"), QStringLiteral("Zeta"),
          QStringLiteral("Москва"), QStringLiteral("nej"), QStringLiteral("€ euro")}) {
        QCOMPARE(bytes.contains(t), decoded.contains(t));
        QCOMPARE(bytes.containsIgnoringCase(t), decoded.containsIgnoringCase(t));
    }
}

} // namespace

void ListBoxModelTest::filledFromBytesActsAsDecoded()
{
    // Code-page bytes whose characters lie above U+00FF (0x80 €, 0x9F Ÿ), case variants,
    // an empty line, one too long to show whole, one longer than 16 MiB (a damaged file;
    // its row is kept another way) and the same text twice.
    const QByteArray huge((1 << 24) + 1, 'm');
    const QList<QByteArray> lines{"\xd6land", "\xe5re", "Zeta", "\x80 euro", "\xff", "\x9f",
                                  "alfa",     "Alfa",   "",     "dup",       "dup",  QByteArray(1500, 'l'),
                                  huge};
    LineBytes file;
    QStringList texts;
    for (const QByteArray& l : lines) {
        file.append(l);
        texts << cp1252::decode(l);
    }
    ListBoxModel bytes(true);
    ListBoxModel decoded(true);
    QAbstractItemModelTester tester(&bytes, QAbstractItemModelTester::FailureReportingMode::QtTest);
    bytes.setAllBytes(file);
    decoded.setAll(texts);
    expectSame(bytes, decoded);
    const int longRow = int(bytes.items().indexOf(QString(1500, 'l')));
    QCOMPARE(bytes.data(bytes.index(longRow), Qt::DisplayRole).toString(),
             QString(1000, 'l') + QChar(0x2026));

    const auto both = [&](const auto& step) {
        step(bytes);
        step(decoded);
        expectSame(bytes, decoded);
    };
    both([](ListBoxModel& m) { m.add("beta"); });
    both([](ListBoxModel& m) { m.add(QStringLiteral("ÿ")); });
    both([](ListBoxModel& m) { m.setText(int(m.items().indexOf("Zeta")), "Zebra"); });
    both([](ListBoxModel& m) { m.remove(int(m.items().indexOf("dup"))); });
    both([](ListBoxModel& m) { m.insert(0, QStringLiteral("Först")); });
    both([](ListBoxModel& m) {
        m.beginBatch();
        m.add(QStringLiteral("Ärla"));
        m.add("c");
        m.endBatch();
    });
    both([](ListBoxModel& m) { m.remove(1); });
}

QTEST_GUILESS_MAIN(ListBoxModelTest)
#include "tst_listboxmodel.moc"

// Names on disk: found without regard to case, listed by pattern, refused when unsafe.
#include "store/names.h"
#include "support/program.h"

#include <QtTest>

class NamesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resolvesWithoutRegardToCase();
    void refusesNamesThatReachOutside_data();
    void refusesNamesThatReachOutside();
    void matchesPatterns_data();
    void matchesPatterns();
    void listsVisibleFilesAndFolders();
};

void NamesTest::resolvesWithoutRegardToCase()
{
    TestProgram p;
    p.write("Hem.INI", "x");
    QCOMPARE(store::resolve(p.dir.path(), "hem.ini"), p.path("Hem.INI"));
    QVERIFY(store::existsIn(p.dir.path(), "HEM.ini"));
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
    QTest::newRow("star dot star takes names without a dot") << "README"
                                                             << "*.*" << true;
    QTest::newRow("upper-case extension") << "JOBB.INI"
                                          << "*.ini" << true;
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
    TestProgram p;
    p.write("b.ini", "");
    p.write("A.INI", "");
    p.write(".hidden.ini", "");
    p.write("c.txt", "");
    p.write("sub.ini/x", "");
    QCOMPARE(store::listFiles(p.dir.path(), "*.ini"), (QStringList{"A.INI", "b.ini"}));
    p.write("Zeta/x", "");
    p.write("alfa/x", "");
    p.write(".dold/x", "");
    QCOMPARE(store::listDirs(p.dir.path()), (QStringList{"alfa", "sub.ini", "Zeta"}));
}

QTEST_GUILESS_MAIN(NamesTest)
#include "tst_names.moc"

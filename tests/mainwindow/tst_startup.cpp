// Start-up in a program folder, the loading of folders, lists and entries, and the
// orderly exit.
#include "support/program.h"

#include <QMenuBar>
#include <QtTest>

class StartupTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartInEmptyFolder();
};

void StartupTest::firstStartInEmptyFolder()
{
    TestProgram p;
    frmlänkar& w = p.start();
    QVERIFY(p.exists("Länkar/Standard/Standard-lista.ini"));
    QCOMPARE(p.read("Länkar/Standard/Standard-lista.ini"), QByteArray());
    QCOMPARE(w.combomapplista->items(), QStringList{"Standard"});
    QCOMPARE(w.combolista->items(), QStringList{"Standard-lista"});
    QCOMPARE(w.List1->count(), 0);
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
    QVERIFY(!w.mnusetup_minimeratray->isChecked());
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"

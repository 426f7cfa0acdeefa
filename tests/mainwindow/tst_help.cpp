// The help file, opened through the shell from the button "Hjälp" and from F1.
#include "support/controls.h"
#include "support/program.h"

#include <QtTest>

// Runs one check for the four mixes of help file present or missing and button or F1. The data
// rows choose the mix, and the body starts a program in a folder of its own, where a fake shell
// and fake dialogs record what would otherwise reach the desktop.
class HelpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openHelp_data();
    void openHelp();
};

void HelpTest::openHelp_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("byKey");

    QTest::newRow("present, button") << true << false;
    QTest::newRow("present, F1") << true << true;
    QTest::newRow("missing, button") << false << false;
    QTest::newRow("missing, F1") << false << true;
}

void HelpTest::openHelp()
{
    QFETCH(bool, present);
    QFETCH(bool, byKey);

    TestProgram p;
    if (present)
        p.write("readme_.txt", "Hj\xe4lp\r\n");
    frmlänkar& w = p.start();
    w.show();
    // Qt matches a window shortcut against the active window, so F1 would go unheard if the window
    // were merely shown.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (byKey)
        QTest::keyClick(&w, Qt::Key_F1);
    else
        ui(w).cmdhelp->click();

    if (present) {
        QCOMPARE(p.fakes.shell.opened, QStringList{p.path("readme_.txt")});
        QVERIFY(p.fakes.dialogs.boxes.isEmpty());
    } else {
        QVERIFY(p.fakes.shell.opened.isEmpty());
        QCOMPARE(p.fakes.dialogs.texts(),
                 QStringList{"Hjälpfilen ''readme_.txt'' kunde inte hittas i programmappen!"});
        QCOMPARE(p.fakes.dialogs.boxes.first().icon, Dialogs::Icon::Warning);
        QCOMPARE(p.fakes.dialogs.boxes.first().title, QString("Lomvirexta"));
    }
}

QTEST_MAIN(HelpTest)
#include "tst_help.moc"

// Minimising to the tray, Esc, the tray icon's buttons and pop-up menu, "Stäng", and
// the tray option written at the orderly exit.
#include "support/controls.h"
#include "support/program.h"

#include <QtTest>

class TrayTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void minimiseAndEscape_data();
    void minimiseAndEscape();
    void iconClickRestores_data();
    void iconClickRestores();
    void openKeepsMinimisedState();
    void rightButtonMenuExits();
    void closeCommand_data();
    void closeCommand();
    void optionWrittenAtExit_data();
    void optionWrittenAtExit();
};

namespace {

const QString setupIni = QStringLiteral("setup.ini");

// Starts the program with the tray option set or cleared, its window shown and active.
frmlänkar& startShown(TestProgram& p, bool option, bool trayAvailable = true)
{
    p.write(setupIni, option ? "True\r\n" : "False\r\n");
    p.fakes.tray.available = trayAvailable;
    frmlänkar& w = p.start();
    w.show();
    QApplication::setActiveWindow(&w);
    if (!QTest::qWaitForWindowActive(&w))
        qWarning("window not active");
    return w;
}

void minimiseWindow(frmlänkar& w)
{
    w.setWindowState(w.windowState() | Qt::WindowMinimized);
}

} // namespace

void TrayTest::minimiseAndEscape_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::addColumn<bool>("option");
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("inTray");

    for (bool byEscape : {false, true}) {
        const char* way = byEscape ? "Esc" : "minimise";
        QTest::addRow("%s, option on", way) << byEscape << true << true << true;
        QTest::addRow("%s, option off", way) << byEscape << false << true << false;
        // With no tray to come back from, the window stays on the taskbar.
        QTest::addRow("%s, option on, desktop without tray", way) << byEscape << true << false << false;
    }
}

void TrayTest::minimiseAndEscape()
{
    QFETCH(bool, byEscape);
    QFETCH(bool, option);
    QFETCH(bool, trayAvailable);
    QFETCH(bool, inTray);

    TestProgram p;
    frmlänkar& w = startShown(p, option, trayAvailable);
    if (byEscape)
        QTest::keyClick(&w, Qt::Key_Escape);
    else
        minimiseWindow(w);
    QCOMPARE(p.fakes.tray.shown, inTray);
    QCOMPARE(w.isVisible(), !inTray);
    // Esc hides the window in the normal state; it is minimised in every other case.
    QCOMPARE(w.isMinimized(), !(inTray && byEscape));
}

void TrayTest::iconClickRestores_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("iconAfter");

    // A window that was minimised comes back to the normal state, and that takes the
    // icon out; one hidden by Esc was normal all along, and its icon stays.
    QTest::newRow("minimised, left button") << false << 1 << false;
    QTest::newRow("minimised, middle button") << false << 4 << false;
    QTest::newRow("hidden by Esc, left button") << true << 1 << true;
    QTest::newRow("hidden by Esc, middle button") << true << 4 << true;
}

void TrayTest::iconClickRestores()
{
    QFETCH(bool, byEscape);
    QFETCH(int, button);
    QFETCH(bool, iconAfter);

    TestProgram p;
    frmlänkar& w = startShown(p, true);
    if (byEscape)
        ui(w).cmdstäng->click();
    else
        minimiseWindow(w);
    QVERIFY(!w.isVisible());

    p.fakes.tray.press(button);
    QVERIFY(w.isVisible());
    QVERIFY(!w.isMinimized());
    QCOMPARE(p.fakes.tray.shown, iconAfter);
    QCOMPARE(p.fakes.tray.popups, 0);
}

void TrayTest::openKeepsMinimisedState()
{
    TestProgram p;
    frmlänkar& w = startShown(p, true);
    minimiseWindow(w);
    ui(w).mnuöppna->trigger();
    // Back as a minimised window on the taskbar, the icon still in the tray.
    QVERIFY(w.isVisible());
    QVERIFY(w.isMinimized());
    QVERIFY(p.fakes.tray.shown);
    // Restoring it from the taskbar takes the icon out.
    w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    QVERIFY(!p.fakes.tray.shown);
}

void TrayTest::rightButtonMenuExits()
{
    TestProgram p;
    frmlänkar& w = startShown(p, true);
    p.write("Raderat.txt", "a\r\nb\r\n\r\n");
    ui(w).cmdstäng->click();

    p.fakes.tray.press(2);
    QCOMPARE(p.fakes.tray.poppedUp, ui(w).mnupopup);
    QStringList captions;
    for (QAction* a : ui(w).mnupopup->actions())
        captions.append(a->text());
    QCOMPARE(captions, (QStringList{"Öppna", "Avsluta"}));
    QVERIFY(!w.isVisible());

    // "Avsluta" runs the whole orderly exit, hidden window or not.
    ui(w).mnuexit->trigger();
    QVERIFY(w.exited());
    QVERIFY(!p.fakes.tray.shown);
    QCOMPARE(p.read(setupIni), QByteArray("True\r\n"));
    QVERIFY(!p.exists("Raderat.txt"));
}

void TrayTest::closeCommand_data()
{
    QTest::addColumn<bool>("iconBefore");
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("visibleAfter");
    QTest::addColumn<bool>("iconAfter");

    QTest::newRow("icon in the tray") << true << true << false << true;
    // Hidden without an icon the window could never be brought back: the icon goes in.
    QTest::newRow("no icon yet") << false << true << false << true;
    // And where the desktop has no tray, the window is minimised instead.
    QTest::newRow("desktop without tray") << false << false << true << false;
}

void TrayTest::closeCommand()
{
    QFETCH(bool, iconBefore);
    QFETCH(bool, trayAvailable);
    QFETCH(bool, visibleAfter);
    QFETCH(bool, iconAfter);

    TestProgram p;
    frmlänkar& w = startShown(p, true, trayAvailable);
    if (iconBefore) {
        ui(w).cmdstäng->click();
        p.fakes.tray.press(1);
        QVERIFY(w.isVisible());
    }
    ui(w).mnustäng->trigger();
    QCOMPARE(w.isVisible(), visibleAfter);
    QCOMPARE(p.fakes.tray.shown, iconAfter);
    if (iconAfter) {
        p.fakes.tray.press(1);
        QVERIFY(w.isVisible());
    } else {
        QVERIFY(w.isMinimized());
    }
    QVERIFY(!w.exited());
}

void TrayTest::optionWrittenAtExit_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("on, clicked once") << QByteArray("True\r\n") << 1 << QByteArray("False\r\n");
    QTest::newRow("off, clicked once") << QByteArray("False\r\n") << 1 << QByteArray("True\r\n");
    QTest::newRow("off, clicked twice") << QByteArray("False\r\n") << 2 << QByteArray("False\r\n");
}

void TrayTest::optionWrittenAtExit()
{
    QFETCH(QByteArray, before);
    QFETCH(int, clicks);
    QFETCH(QByteArray, after);

    TestProgram p;
    p.write(setupIni, before);
    frmlänkar& w = p.start();
    for (int i = 0; i < clicks; ++i)
        ui(w).mnusetup_minimeratray->trigger();
    // Changing the option writes nothing until the exit.
    QCOMPARE(p.read(setupIni), before);
    QCOMPARE(ui(w).mnusetup_minimeratray->isChecked(), after == "True\r\n");
    ui(w).cmdavsluta->click();
    QCOMPARE(p.read(setupIni), after);
}

QTEST_MAIN(TrayTest)
#include "tst_tray.moc"

// The clipboard watcher on a real Wayland compositor, on Qt's native Wayland platform:
// a link that another client copies while a window of another program has the focus.
// scripts/wayland-test.sh runs it under a headless sway; it is no CTest test, since it
// needs that compositor. "--hold-focus" makes it the other program: a window that takes
// the focus and stays until it is ended.
#include "platform/clipboardtext.h"
#include "platform/startarguments.h"
#include "support/controls.h"
#include "support/messages.h"
#include "support/program.h"
#include "windows/frmsok.h"

#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstring>

class WaylandClipboardTest : public QObject {
    Q_OBJECT
public:
    // The main window on the doubles of the services but the given real ones, shown
    // and focused.
    static frmlänkar& showWindow(TestProgram& p, ClipboardText* clipboard, Tray* tray = nullptr,
                                 bool waitForFocus = true);

private Q_SLOTS:
    void initTestCase();
    void filesCopiesMadeElsewhere_data();
    void filesCopiesMadeElsewhere();
    void withoutTheProtocolTheUserIsTold();
    void stuckSourceDoesNotHang();
    void staysOnWaylandWhereTheProtocolIsOffered();
    void escapeWithoutTrayKeepsWindowReachable();
    void searchWindowOpensWhereTheCompositorPutsIt();

private:
    // A second program whose window takes the focus, as a browser would.
    void takeFocusAway(frmlänkar& w);
    void giveFocusBack(frmlänkar& w);
    static void copy(const QString& text);
    QProcess holder_;
};

void WaylandClipboardTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
}

void WaylandClipboardTest::takeFocusAway(frmlänkar& w)
{
    holder_.start(QCoreApplication::applicationFilePath(), {"--hold-focus"});
    QVERIFY(holder_.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!w.isActiveWindow(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::applicationState() != Qt::ApplicationActive, 5000);
}

void WaylandClipboardTest::giveFocusBack(frmlänkar& w)
{
    holder_.kill();
    holder_.waitForFinished(5000);
    w.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(w.isActiveWindow(), 10000);
}

void WaylandClipboardTest::copy(const QString& text)
{
    // wl-copy sets the selection and leaves a child behind that serves it until the
    // next copy replaces it.
    QProcess wlcopy;
    wlcopy.start("wl-copy", {text});
    QVERIFY(wlcopy.waitForFinished(5000));
    QCOMPARE(wlcopy.exitCode(), 0);
}

frmlänkar& WaylandClipboardTest::showWindow(TestProgram& p, ClipboardText* clipboard, Tray* tray,
                                           bool waitForFocus)
{
    Services fakes = p.fakes.services();
    p.window = std::make_unique<frmlänkar>(
        p.dir.path(), Services{fakes.dialogs, fakes.shell, clipboard ? *clipboard : fakes.clipboard,
                               tray ? *tray : fakes.tray, fakes.downloader});
    p.window->Form_Load();
    p.window->show();
    if (waitForFocus)
        [&] { QTRY_VERIFY_WITH_TIMEOUT(p.window->isActiveWindow(), 10000); }();
    return *p.window;
}

void WaylandClipboardTest::filesCopiesMadeElsewhere_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("web address") << "http://exempel.se/sida";
    QTest::newRow("letters outside ASCII come whole") << "http://exempel.se/räksmörgås";
}

void WaylandClipboardTest::filesCopiesMadeElsewhere()
{
    QFETCH(QString, link);
    QtClipboardText clipboard;
    TestProgram p;
    QVERIFY(clipboard.seesCopiesElsewhere());
    frmlänkar& w = showWindow(p, &clipboard);
    copy("nothing yet");
    ui(w).chkklippbok->click();

    takeFocusAway(w);
    copy(link);
    QTRY_COMPARE_WITH_TIMEOUT(ui(w).List1->items(), QStringList{link}, 5000);
    copy("www.andra.se");
    QTRY_COMPARE_WITH_TIMEOUT(ui(w).List1->count(), 2, 5000);
    QVERIFY(!w.isActiveWindow());
    QCOMPARE(p.read("Länkar/Standard/Standard-lista.ini"),
             TestProgram::listBytes({link, link, "www.andra.se", "www.andra.se"}));
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
    holder_.kill();
    holder_.waitForFinished(5000);
}

// Qt's clipboard alone, as on a compositor without the clipboard manager's protocol:
// the user is told on ticking the box, a copy made while another window has the focus
// is not filed then, and the last one is when the program has the focus again.
void WaylandClipboardTest::withoutTheProtocolTheUserIsTold()
{
    QtClipboardText clipboard(false);
    TestProgram p;
    QVERIFY(!clipboard.seesCopiesElsewhere());
    frmlänkar& w = showWindow(p, &clipboard);
    ui(w).chkklippbok->click();
    QCOMPARE(p.fakes.dialogs.messageTexts(), QStringList{hiddenCopiesText});

    takeFocusAway(w);
    copy("http://först.se");
    copy("http://sist.se");
    QTest::qWait(1500);
    QCOMPARE(ui(w).List1->count(), 0);

    giveFocusBack(w);
    QTRY_COMPARE_WITH_TIMEOUT(ui(w).List1->items(), QStringList{"http://sist.se"}, 5000);
    QCOMPARE(p.fakes.dialogs.boxes.size(), 1);
}

// A program that offers a text and never hands it over (here: stopped) costs one
// bounded wait and an empty text, not a hung window.
void WaylandClipboardTest::stuckSourceDoesNotHang()
{
    QtClipboardText clipboard;
    QProcess source;
    source.start("wl-copy", {"--foreground", "http://fast.se"});
    QVERIFY(source.waitForStarted(5000));
    QTRY_COMPARE_WITH_TIMEOUT(clipboard.text(), QString("http://fast.se"), 5000);
    source.kill();
    source.waitForFinished(5000);

    source.start("wl-copy", {"--foreground", "http://stuck.se"});
    QVERIFY(source.waitForStarted(5000));
    QTest::qWait(1000); // the selection is set
    ::kill(pid_t(source.processId()), SIGSTOP);
    QElapsedTimer took;
    took.start();
    const QString text = clipboard.text();
    const qint64 ms = took.elapsed();
    ::kill(pid_t(source.processId()), SIGCONT);
    source.kill();
    source.waitForFinished(5000);
    QCOMPARE(text, QString());
    QVERIFY2(ms < 2000, qPrintable(QString::number(ms)));
    // A later copy is read as usual.
    copy("http://next.se");
    QTRY_COMPARE_WITH_TIMEOUT(clipboard.text(), QString("http://next.se"), 5000);
}

// sway offers the protocol: the program stays on the native platform there.
void WaylandClipboardTest::staysOnWaylandWhereTheProtocolIsOffered()
{
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray qpa = qgetenv("QT_QPA_PLATFORM");
    qputenv("DISPLAY", ":99");
    qunsetenv("QT_QPA_PLATFORM");
    char name[] = "lomvirexta";
    char* argv[] = {name, nullptr};
    StartArguments start(1, argv);
    qputenv("DISPLAY", display);
    qputenv("QT_QPA_PLATFORM", qpa);
    QCOMPARE(start.count(), 1);
}

// No tray host here: Esc with the tray option on leaves the window where the user
// finds it again, and the icon stays out.
void WaylandClipboardTest::escapeWithoutTrayKeepsWindowReachable()
{
    QtTray tray;
    TestProgram p;
    QVERIFY(!tray.isAvailable());
    frmlänkar& w = showWindow(p, nullptr, &tray);
    ui(w).mnusetup_minimeratray->trigger();
    QTest::keyClick(&w, Qt::Key_Escape);
    QTest::qWait(300);
    QVERIFY(w.isVisible());
    QVERIFY(!tray.isShown());
}

// The compositor places the search window; it opens, takes the focus, and gives it back
// to the main window when it closes.
void WaylandClipboardTest::searchWindowOpensWhereTheCompositorPutsIt()
{
    TestProgram p;
    frmlänkar& w = showWindow(p, nullptr);
    ui(w).mnuklippklistra[5]->trigger();
    QPointer<frmsök> search = w.searchWindow();
    QVERIFY(search);
    QTRY_VERIFY_WITH_TIMEOUT(search->isActiveWindow(), 10000);
    search->close();
    QTRY_VERIFY_WITH_TIMEOUT(w.isActiveWindow(), 10000);
}

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--hold-focus") == 0) {
        QApplication app(argc, argv);
        QWidget window;
        window.setWindowTitle("focus");
        window.resize(300, 200);
        window.show();
        return app.exec();
    }
    if (argc > 1 && std::strcmp(argv[1], "--watch") == 0) {
        // For measuring by hand on any desktop: the window on the window system the
        // program itself would choose, with the real clipboard, its watcher on, listing
        // what it has filed once a second for 30 seconds.
        StartArguments start(1, argv);
        QApplication app(start.count(), start.values());
        QtClipboardText clipboard;
        TestProgram p;
        frmlänkar& w = WaylandClipboardTest::showWindow(p, &clipboard, nullptr, false);
        ui(w).chkklippbok->click();
        std::printf("platform %s, sees copies elsewhere: %d\n", qPrintable(QGuiApplication::platformName()),
                    int(clipboard.seesCopiesElsewhere()));
        QTimer report;
        QObject::connect(&report, &QTimer::timeout, [&] {
            std::printf("active %d filed: %s\n", int(w.isActiveWindow()),
                        qPrintable(ui(w).List1->items().join(' ')));
            std::fflush(stdout);
        });
        report.start(1000);
        QTimer::singleShot(30000, &app, &QCoreApplication::quit);
        return app.exec();
    }
    QApplication app(argc, argv);
    WaylandClipboardTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "wayland_clipboard.moc"

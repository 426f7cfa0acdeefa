// The About window: closing with "Stäng", Enter and Esc, the "Freeware" click, and the
// web-site button.
#include "widgets/controls.h"
#include "support/controls.h"
#include "support/program.h"
#include "windows/frmabout.h"

#include <QPushButton>
#include <QtTest>

// Opens the About window through the main window's own button or menu entry and works it as a user
// would, with clicks and key presses. openAbout installs the steps as the modal hook and then
// clicks the button, so it returns only when the steps are done. Captions and visibility are noted
// during the steps and compared afterwards, and a fake shell records the addresses that would be
// opened.
class AboutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closes_data();
    void closes();
    void freewareClickLastsUntilClosed();
    void webSiteButtonOpensStartPage();
};

namespace {

// Works the About window, shown and active, with the test's steps.
void openAbout(frmlänkar& w, const std::function<void(frmabout&)>& steps)
{
    w.runModal = [&](QDialog& d) {
        auto& about = dynamic_cast<frmabout&>(d);
        about.show();
        // The key tests send to the focus widget, which exists only while the window is active.
        QApplication::setActiveWindow(&about);
        QVERIFY(QTest::qWaitForWindowActive(&about));
        steps(about);
    };
    ui(w).Command6->click();
}

} // namespace

void AboutTest::closes_data()
{
    QTest::addColumn<int>("key");

    // 0 is no key here but stands for a click on the button.
    QTest::newRow("Stäng") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void AboutTest::closes()
{
    QFETCH(int, key);

    TestProgram p;
    frmlänkar& w = p.start();
    bool closed = false;
    openAbout(w, [&](frmabout& about) {
        QCOMPARE(about.windowTitle(), QString("Om Lomvirexta"));
        // The other rows press their key where the focus happens to be on opening.
        if (key == 0)
            ui(about).Command1->click();
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        closed = !about.isVisible();
    });
    QVERIFY(closed);
    // Enter did not press the web-site button on its way.
    QVERIFY(p.fakes.shell.opened.isEmpty());
}

void AboutTest::freewareClickLastsUntilClosed()
{
    TestProgram p;
    frmlänkar& w = p.start();
    QStringList captions;
    openAbout(w, [&](frmabout& about) {
        captions.append(ui(about).Label5->text());
        QTest::mouseClick(ui(about).Label5, Qt::LeftButton);
        captions.append(ui(about).Label5->text());
        QTest::mouseClick(ui(about).Label5, Qt::LeftButton);
        captions.append(ui(about).Label5->text());
        ui(about).Command1->click();
    });
    // Opened again from the menu, the window starts afresh.
    w.runModal = [&](QDialog& d) { captions.append(ui(dynamic_cast<frmabout&>(d)).Label5->text()); };
    // Takes the menu this time. The second click changed nothing, so the record has four captions.
    ui(w).mnuom->trigger();
    QCOMPARE(captions, (QStringList{"Freeware", "Freeware = gratis", "Freeware = gratis", "Freeware"}));
}

void AboutTest::webSiteButtonOpensStartPage()
{
    TestProgram p;
    frmlänkar& w = p.start("http://www.example.test");
    bool stillOpen = false;
    QString caption;
    openAbout(w, [&](frmabout& about) {
        caption = ui(about).Command2->text();
        ui(about).Command2->click();
        stillOpen = about.isVisible();
    });
    QCOMPARE(caption, QString("http://www.example.test"));
    // The caption shows the address as given; the opened one has a slash added.
    QCOMPARE(p.fakes.shell.opened, QStringList{"http://www.example.test/"});
    QVERIFY(stillOpen);
}

QTEST_MAIN(AboutTest)
#include "tst_frmabout.moc"

// The edit command and the edit dialog: an entry replaced through the removal and
// add routines, and an edit the add routine refuses, which must not lose the entry.
#include "support/controls.h"
#include "support/messages.h"
#include "support/program.h"
#include "windows/frmredigera.h"

#include <QtTest>

#include <cerrno>

namespace {

// The tests write this list before the program starts and compare it whole afterwards, so the
// order of entries in the file counts as well as their texts.
const QString kHem = QStringLiteral("Länkar/Standard/Hem.ini");
const QString kLog = QStringLiteral("Raderat.txt");
// Shown as a, b, c; b is first in the file.
const QStringList kLines{"b", "lb", "a", "la", "c", "lc"};

QByteArray bytes(const QStringList& lines)
{
    return TestProgram::listBytes(lines);
}

// The list is written before start(), so the window comes up with it. The window is handed out by
// p, so p is declared first in each test and outlives its use.
frmlänkar& startWith(TestProgram& p, const QStringList& lines)
{
    p.write(kHem, bytes(lines));
    return p.start();
}

// Description first, then link, so one comparison covers both fields of the main window.
QStringList fields(const frmlänkar& w)
{
    return {ui(w).txtbeskrivning->text(), ui(w).txtlänk->text()};
}

// Works the dialog: types the texts and presses OK; when OK leaves the dialog open,
// presses Avbryt. Records what the dialog showed when it opened.
struct DialogScript {
    DialogScript(QString d, QString l) : description(std::move(d)), link(std::move(l)) { }
    QString description;
    QString link;
    QStringList shown;
    QString caption;
    bool stayedOpen = false;
    int runs = 0;

    // The returned function keeps a pointer to this script, which must therefore stay alive and in
    // place for as long as runModal may be called.
    std::function<void(QDialog&)> runner()
    {
        return [this](QDialog& d) {
            // The cast is unchecked: use the runner only where the dialog that opens is a
            // frmredigera.
            auto& e = static_cast<frmredigera&>(d);
            ++runs;
            caption = e.windowTitle();
            // Read before the texts are replaced below, or it would record the script's own input.
            shown = {ui(e).txtbeskrivning->text(), ui(e).txtlänk->text()};
            bool closed = false;
            // Connected before OK is clicked, because finished is emitted during that click.
            QObject::connect(&e, &QDialog::finished, &e, [&closed] { closed = true; });
            ui(e).txtbeskrivning->setText(description);
            ui(e).txtlänk->setText(link);
            ui(e).Command1->click();
            if (!closed) {
                stayedOpen = true;
                ui(e).Command2->click();
            }
        };
    }
};

} // namespace

class RedigeraTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ok_data();
    void ok();
    void cancel_data();
    void cancel();
    void nothingToEdit();
    void nothingSelectedAddsTypedPair();
    void rightClickEditsSelectedEntry();
    void enterKeys();
};

// An empty log column means that the log file must not exist at all, not that it is empty.
void RedigeraTest::ok_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("staysOpen");

    const QStringList abc{"a", "b", "c"};
    // Taking b out of b, a, c leaves a, c in the file, and the new pair goes last. The screen is
    // sorted, so b is still at index 1. The log is expected to hold the texts typed in the dialog
    // (lb2), not the old link.
    QTest::newRow("link only: moves to the end, keeps its place on screen")
        << "b"
        << "lb2" << QStringList{"a", "la", "c", "lc", "b", "lb2"} << abc << 1 << QStringList{"b", "lb2"}
        << QStringList{"b", "lb2", ""} << QStringList{} << false;
    // d sorts after a and c, so the selection follows it from index 1 to index 2.
    QTest::newRow("new description") << "d"
                                     << "lb" << QStringList{"a", "la", "c", "lc", "d", "lb"}
                                     << QStringList{"a", "c", "d"} << 2 << QStringList{"d", "lb"}
                                     << QStringList{"d", "lb", ""} << QStringList{} << false;
    // An entry must not count as a duplicate of itself: B differs from its own b only in case and
    // is accepted, while A in the next row clashes with the entry a.
    QTest::newRow("own description in other case")
        << "B"
        << "lb" << QStringList{"a", "la", "c", "lc", "B", "lb"} << QStringList{"a", "B", "c"} << 1
        << QStringList{"B", "lb"} << QStringList{"B", "lb", ""} << QStringList{} << false;
    // The dialog closes and the refusal comes afterwards. The file keeps its old bytes and order,
    // but the selection is gone, the fields keep the typed texts and the log has its record all
    // the same.
    QTest::newRow("description of another entry: refused, entry kept")
        << "A"
        << "lb2" << kLines << abc << -1 << QStringList{"A", "lb2"} << QStringList{"A", "lb2", ""}
        << QStringList{"''A'' finns redan i listan!"} << false;
    // Stopped while the dialog is still open, so nothing has happened in the main window: b stays
    // selected with its old link and no log is written.
    QTest::newRow("empty field: dialog stays open")
        << "b"
        << "" << kLines << abc << 1 << QStringList{"b", "lb"} << QStringList{}
        << QStringList{"Du måste fylla i båda fälten!"} << true;
    QTest::newRow("text outside the code page: dialog stays open")
        << "b \u2192"
        << "lb" << kLines << abc << 1 << QStringList{"b", "lb"} << QStringList{}
        << QStringList{shortErrorText(EILSEQ)} << true;
}

void RedigeraTest::ok()
{
    QFETCH(QString, description);
    QFETCH(QString, link);
    TestProgram p;
    frmlänkar& w = startWith(p, kLines);
    // Index 1 is the place on screen, where b comes second, although it is first in the file.
    ui(w).List1->setListIndex(1);
    DialogScript script{description, link};
    w.runModal = script.runner();

    ui(w).cmdredigera->click();

    QCOMPARE(script.runs, 1);
    QCOMPARE(script.caption, QStringLiteral("Redigera länk/genväg"));
    QCOMPARE(script.shown, (QStringList{"b", "lb"}));
    QTEST(script.stayedOpen, "staysOpen");
    QFETCH(QStringList, after);
    QCOMPARE(p.read(kHem), bytes(after));
    QTEST(ui(w).List1->items(), "shown");
    QTEST(ui(w).List1->listIndex(), "selected");
    QTEST(fields(w), "fields");
    QFETCH(QStringList, log);
    QCOMPARE(p.read(kLog), log.isEmpty() ? QByteArray("<missing>") : bytes(log));
    QTEST(p.fakes.dialogs.texts(), "messages");
    // Checked for each row, since editing must end after a refusal or a cancel as well as after a
    // success.
    QVERIFY(!w.model().editing());
}

void RedigeraTest::cancel_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Avbryt") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("window closed") << "close";
}

void RedigeraTest::cancel()
{
    QFETCH(QString, how);
    TestProgram p;
    frmlänkar& w = startWith(p, kLines);
    ui(w).List1->setListIndex(1);
    bool closed = false;
    whenModal<frmredigera>(w, [&](frmredigera& e) {
        QObject::connect(&e, &QDialog::finished, &e, [&closed] { closed = true; });
        // Both texts are changed first, so a cancel that let them through would show in the file
        // or the fields.
        ui(e).txtbeskrivning->setText("ändrad");
        ui(e).txtlänk->setText("ändrad");
        if (how == "button")
            QTest::mouseClick(ui(e).Command2, Qt::LeftButton);
        else if (how == "escape")
            QTest::keyClick(ui(e).txtlänk, Qt::Key_Escape);
        else {
            // QDialog turns a close into a reject only while it is visible. Without show() the
            // close would not emit finished, and closed would stay false.
            e.show();
            e.close();
        }
    });
    ui(w).cmdredigera->click();
    QVERIFY(closed);
    QCOMPARE(p.read(kHem), bytes(kLines));
    QVERIFY(!p.exists(kLog));
    QCOMPARE(fields(w), (QStringList{"b", "lb"}));
    QCOMPARE(ui(w).List1->listIndex(), 1);
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

// Tries a description without a link, then a link without a description. Neither may open the
// dialog or bring up a message.
void RedigeraTest::nothingToEdit()
{
    TestProgram p;
    frmlänkar& w = startWith(p, kLines);
    int runs = 0;
    w.runModal = [&](QDialog&) { ++runs; };
    ui(w).txtbeskrivning->setText("b");
    ui(w).cmdredigera->click();
    ui(w).txtbeskrivning->clear();
    ui(w).txtlänk->setText("lb");
    ui(w).cmdredigera->click();
    QCOMPARE(runs, 0);
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

void RedigeraTest::nothingSelectedAddsTypedPair()
{
    TestProgram p;
    frmlänkar& w = startWith(p, kLines);
    ui(w).txtbeskrivning->setText("ny");
    ui(w).txtlänk->setText("lny");
    DialogScript script{"ny", "lny2"};
    w.runModal = script.runner();
    ui(w).cmdredigera->click();
    // With nothing selected the removal complains, but the add still goes through: the file gains
    // ny with lny2 from the dialog, not the lny typed in the main window. Nothing was removed, so
    // there is no log.
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{"Du måste markera något att ta bort i listan!"});
    QCOMPARE(p.read(kHem), bytes(kLines + QStringList{"ny", "lny2"}));
    QCOMPARE(ui(w).List1->text(), QStringLiteral("ny"));
    QVERIFY(!p.exists(kLog));
}

void RedigeraTest::rightClickEditsSelectedEntry()
{
    TestProgram p;
    frmlänkar& w = startWith(p, kLines);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Gives the middle of a row in viewport coordinates, which is why the clicks go to the
    // viewport and the window has to be exposed first.
    auto at = [&](int row) { return ui(w).List1->visualRect(ui(w).List1->model()->index(row, 0)).center(); };
    QTest::mouseClick(ui(w).List1->viewport(), Qt::LeftButton, {}, at(0));
    DialogScript script{"a", "la2"};
    w.runModal = script.runner();
    // The click lands on c in row 2, but the dialog must show a, the entry selected in row 0.
    QTest::mouseClick(ui(w).List1->viewport(), Qt::RightButton, {}, at(2));
    QCOMPARE(script.shown, (QStringList{"a", "la"}));
    QCOMPARE(p.read(kHem), bytes({"b", "lb", "c", "lc", "a", "la2"}));
    QCOMPARE(ui(w).List1->listIndex(), 0);
}

void RedigeraTest::enterKeys()
{
    TestProgram p;
    frmlänkar& w = startWith(p, kLines);
    ui(w).List1->setListIndex(0);
    bool movedToLink = false;
    whenModal<frmredigera>(w, [&](frmredigera& e) {
        e.show();
        // hasFocus() is true only in the active window, so the focus test below needs this wait. A
        // failed QVERIFY leaves just this lambda, and movedToLink then stays false.
        QVERIFY(QTest::qWaitForWindowActive(&e));
        ui(e).txtbeskrivning->setFocus();
        QTest::keyClick(ui(e).txtbeskrivning, Qt::Key_Return);
        movedToLink = ui(e).txtlänk->hasFocus();
        ui(e).txtlänk->setText("la2");
        // Return in the first field only moves on to the link. Here it must act as OK, which the
        // changed file proves.
        QTest::keyClick(ui(e).txtlänk, Qt::Key_Return);
    });
    ui(w).cmdredigera->click();
    QVERIFY(movedToLink);
    QCOMPARE(p.read(kHem), bytes({"b", "lb", "c", "lc", "a", "la2"}));
    QCOMPARE(fields(w), (QStringList{"a", "la2"}));
}

QTEST_MAIN(RedigeraTest)
#include "tst_redigera.moc"

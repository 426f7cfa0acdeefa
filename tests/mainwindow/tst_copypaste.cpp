// Copy, cut and paste of entries, and copying a field to the clipboard with a blink.
#include "support/controls.h"
#include "support/program.h"

#include <QtTest>

namespace {

// The strings alternate between description and link, so this list holds two entries, and Beta is
// item 1 of the entry list.
const QStringList kListA{"Alfa", "http://alfa.se", "Beta", "http://beta.se"};
const QByteArray kLog = "Raderat.txt";

// A program with the lists A and B in the folder Hem and the list C in the folder Jobb.
void writeFolders(TestProgram& p)
{
    // A starts with two pairs, B with one and C as an empty file, so after a paste C should hold
    // the pasted pair and nothing else.
    p.write("Länkar/Hem/A.ini", TestProgram::listBytes(kListA));
    p.write("Länkar/Hem/B.ini", TestProgram::listBytes({"Gamma", "http://gamma.se"}));
    p.write("Länkar/Jobb/C.ini", QByteArray());
}

// The folder has to be chosen first, because the list's index is looked up in what combolista
// shows for that folder. A name that is not shown gives -1 from indexOf, which asks for no
// selection.
void selectList(frmlänkar& w, const QString& folder, const QString& list)
{
    ui(w).combomapplista->setListIndex(int(ui(w).combomapplista->items().indexOf(folder)));
    ui(w).combolista->setListIndex(int(ui(w).combolista->items().indexOf(list)));
}

QColor textColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

} // namespace

// Each test writes its own folders and starts its own program, so no copied entry, clipboard text
// or running blink carries over from one row to the next.
class CopyPasteTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moveEntry_data();
    void moveEntry();
    void copyRefused_data();
    void copyRefused();
    void labelCopiesFieldAndBlinks_data();
    void labelCopiesFieldAndBlinks();
    void secondLabelDuringBlink();
    void labelRefusedOrIgnored();
};

void CopyPasteTest::moveEntry_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("listA");  // A after the command
    QTest::addColumn<QStringList>("target"); // the target list after pasting twice
    QTest::addColumn<bool>("logged");

    const QStringList alfaOnly{"Alfa", "http://alfa.se"};
    const QStringList betaPair{"Beta", "http://beta.se"};
    // The first value is an index into mnuklippklistra: 0 copies and 1 cuts, while the test itself
    // triggers 3 to paste.
    QTest::newRow("copy into another list")
        << 0 << "Hem"
        << "B" << kListA << QStringList{"Gamma", "http://gamma.se"} + betaPair << false;
    QTest::newRow("copy into another folder") << 0 << "Jobb"
                                              << "C" << kListA << betaPair << false;
    // Cutting Beta leaves Alfa alone in A and writes the removed pair to the log, which copying
    // does not do.
    QTest::newRow("cut into another list")
        << 1 << "Hem"
        << "B" << alfaOnly << QStringList{"Gamma", "http://gamma.se"} + betaPair << true;
}

void CopyPasteTest::moveEntry()
{
    QFETCH(int, command);
    QFETCH(QString, folder);
    QFETCH(QString, list);
    QFETCH(QStringList, listA);
    QFETCH(QStringList, target);
    QFETCH(bool, logged);

    TestProgram p;
    writeFolders(p);
    frmlänkar& w = p.start();
    // Paste is disabled until an entry has been copied or cut.
    QVERIFY(!ui(w).mnuklippklistra[3]->isEnabled());
    ui(w).List1->setListIndex(1); // Beta
    ui(w).mnuklippklistra[command]->trigger();
    QVERIFY(ui(w).mnuklippklistra[3]->isEnabled());
    // This is read before any paste: a cut takes the pair out of A at once, not when it is pasted.
    QCOMPARE(p.read("Länkar/Hem/A.ini"), TestProgram::listBytes(listA));
    QCOMPARE(p.exists(kLog), logged);
    // A log record is three lines: the description, the link and an empty line.
    if (logged)
        QCOMPARE(p.read(kLog), TestProgram::listBytes({"Beta", "http://beta.se", ""}));

    selectList(w, folder, list);
    ui(w).mnuklippklistra[3]->trigger();
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
    QVERIFY(ui(w).List1->items().contains("Beta"));
    // The buffer stays: a second paste into the same list is refused as a duplicate.
    ui(w).mnuklippklistra[3]->trigger();
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{"''Beta'' finns redan i listan!"});
    // The file holds the pair once although paste ran twice. For B that means Gamma followed by
    // Beta, with the new pair at the end.
    QCOMPARE(p.read("Länkar/" + folder + "/" + list + ".ini"), TestProgram::listBytes(target));
}

void CopyPasteTest::copyRefused_data()
{
    QTest::addColumn<int>("select");          // entry to select, or -1
    QTest::addColumn<QString>("description"); // typed over the field, or null to keep
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("messages");

    // The fields match a stored entry here, but without a selection that is not enough, and
    // nothing is said about it.
    QTest::newRow("nothing selected") << -1 << "Alfa"
                                      << "http://alfa.se" << QStringList();
    // The null description keeps the text that the selection filled in, so the emptied link is the
    // sole difference from a valid copy. It stops the command silently.
    QTest::newRow("empty link field") << 0 << QString() << "" << QStringList();
    const QStringList refusal{"Kan inte kopiera länken. Markera en länk och försök igen!"};
    QTest::newRow("description edited") << 0 << "Alfa!"
                                        << "http://alfa.se" << refusal;
    // The field is compared with the selected entry by exact case: \"alfa\" does not match
    // \"Alfa\". Adding an entry, by contrast, ignores case when it looks for duplicates.
    QTest::newRow("description in another case") << 0 << "alfa"
                                                 << "http://alfa.se" << refusal;
}

void CopyPasteTest::copyRefused()
{
    QFETCH(int, select);
    QFETCH(QString, description);
    QFETCH(QString, link);
    QFETCH(QStringList, messages);

    // Copy and cut must refuse alike. Each gets a fresh program, since the messages of the first
    // would otherwise be counted with those of the second.
    for (int command : {0, 1}) {
        TestProgram p;
        writeFolders(p);
        frmlänkar& w = p.start();
        // Selecting comes before the fields are set, because a selection fills both fields and
        // would overwrite the edited text.
        ui(w).List1->setListIndex(select);
        if (!description.isNull())
            ui(w).txtbeskrivning->setText(description);
        ui(w).txtlänk->setText(link);
        ui(w).mnuklippklistra[command]->trigger();
        QCOMPARE(p.fakes.dialogs.texts(), messages);
        // A refused command leaves the buffer empty, so paste must stay disabled.
        QVERIFY(!ui(w).mnuklippklistra[3]->isEnabled());
        QCOMPARE(w.model().copied().link, QString());
        QCOMPARE(p.read("Länkar/Hem/A.ini"), TestProgram::listBytes(kListA));
        // Paste with an empty buffer does nothing, even when called directly.
        ui(w).mnuklippklistra[3]->trigger();
        QCOMPARE(p.read("Länkar/Hem/A.ini"), TestProgram::listBytes(kListA));
    }
}

void CopyPasteTest::labelCopiesFieldAndBlinks_data()
{
    QTest::addColumn<int>("label");
    QTest::newRow("Beskrivning:") << 1;
    QTest::newRow("Länk/genväg:") << 2;
}

void CopyPasteTest::labelCopiesFieldAndBlinks()
{
    QFETCH(int, label);
    TestProgram p;
    writeFolders(p);
    frmlänkar& w = p.start();
    ui(w).List1->setListIndex(0);
    // Earlier content shows that the click replaces what was on the clipboard.
    p.fakes.clipboard.content = "förut";
    ClickLabel* clicked = label == 1 ? ui(w).Label1 : ui(w).Label2;
    ClickLabel* other = label == 1 ? ui(w).Label2 : ui(w).Label1;
    QTest::mouseClick(clicked, Qt::LeftButton);

    QCOMPARE(p.fakes.clipboard.content, label == 1 ? QString("Alfa") : QString("http://alfa.se"));
    QCOMPARE(p.fakes.clipboard.clears, 1);
    QCOMPARE(w.blinkingLabel(), clicked);
    QVERIFY(ui(w).Timer2->isActive());
    QCOMPARE(ui(w).Timer2->interval(), 200);

    const QColor text = w.palette().color(QPalette::ButtonText);
    const QColor highlight = w.palette().color(QPalette::Highlight);
    // If the palette gave both roles the same colour, the comparisons below could not tell a blink
    // from no change.
    QVERIFY(text != highlight);
    // The click starts the timer but leaves the colour alone; the first change comes with the
    // first tick.
    QCOMPARE(textColour(clicked), text);
    // Five changes of colour, then the sixth tick puts the label back and stops.
    const QList<QColor> expected{highlight, text, highlight, text, highlight};
    // Ticks are fired by hand instead of waiting out the interval. Tick 0 gives the highlight
    // colour and count 1, tick 1 the normal colour and count 2, and tick 4 the highlight colour
    // and count 5.
    for (int tick = 0; tick < 5; ++tick) {
        fireTimer(ui(w).Timer2);
        QCOMPARE(textColour(clicked), expected[tick]);
        QCOMPARE(textColour(other), text);
        QCOMPARE(w.blinkCount(), qint16(tick + 1));
        QVERIFY(ui(w).Timer2->isActive());
    }
    fireTimer(ui(w).Timer2);
    QCOMPARE(textColour(clicked), text);
    QVERIFY(!ui(w).Timer2->isActive());
    // The count goes back to 0 and the label is forgotten, so that a later click starts a whole
    // new blink.
    QCOMPARE(w.blinkCount(), qint16(0));
    QCOMPARE(w.blinkingLabel(), nullptr);
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

void CopyPasteTest::secondLabelDuringBlink()
{
    TestProgram p;
    writeFolders(p);
    frmlänkar& w = p.start();
    ui(w).List1->setListIndex(0);
    const QColor text = w.palette().color(QPalette::ButtonText);
    const QColor highlight = w.palette().color(QPalette::Highlight);

    QTest::mouseClick(ui(w).Label1, Qt::LeftButton);
    // Two ticks take Label1 to the highlight colour and back, leaving the count at 2 when the
    // other label is clicked.
    fireTimer(ui(w).Timer2);
    fireTimer(ui(w).Timer2);
    // The second click tags its label and copies its field; the count goes on.
    QTest::mouseClick(ui(w).Label2, Qt::LeftButton);
    QCOMPARE(p.fakes.clipboard.content, QString("http://alfa.se"));
    QCOMPARE(w.blinkCount(), qint16(2));
    fireTimer(ui(w).Timer2);
    // The third tick still colours the label that was clicked first, while Label2 keeps its normal
    // colour although its field was the one copied last.
    QCOMPARE(textColour(ui(w).Label1), highlight);
    QCOMPARE(textColour(ui(w).Label2), text);
    fireTimer(ui(w).Timer2);
    fireTimer(ui(w).Timer2);
    QVERIFY(ui(w).Timer2->isActive());
    fireTimer(ui(w).Timer2); // the sixth tick since the first click ends the blink
    QVERIFY(!ui(w).Timer2->isActive());
    QCOMPARE(textColour(ui(w).Label1), text);
    QCOMPARE(textColour(ui(w).Label2), text);
    QCOMPARE(w.blinkingLabel(), nullptr);
}

void CopyPasteTest::labelRefusedOrIgnored()
{
    TestProgram p;
    writeFolders(p);
    frmlänkar& w = p.start();
    p.fakes.clipboard.content = "förut";

    // An empty field: nothing at all.
    QTest::mouseClick(ui(w).Label1, Qt::LeftButton);
    // The clears are counted as well as the content, since an emptied clipboard that was filled
    // again with the same text would look untouched.
    QCOMPARE(p.fakes.clipboard.clears, 0);
    QVERIFY(!ui(w).Timer2->isActive());

    // While the watcher is on the clipboard is left alone.
    ui(w).List1->setListIndex(0);
    // The box turns the watcher on. The entry was selected first, so the link field is filled and
    // the refusal cannot come from an empty field.
    ui(w).chkklippbok->click();
    QTest::mouseClick(ui(w).Label2, Qt::LeftButton);
    QCOMPARE(p.fakes.dialogs.texts(),
             QStringList{"Du kan inte kopiera detta till klippboken medan du har aktiverat "
                         "''Känn av klippboken''!"});
    QCOMPARE(p.fakes.clipboard.content, QString("förut"));
    QCOMPARE(p.fakes.clipboard.clears, 0);
    QVERIFY(!ui(w).Timer2->isActive());
    QCOMPARE(w.blinkingLabel(), nullptr);
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it for the test to link.
QTEST_MAIN(CopyPasteTest)
#include "tst_copypaste.moc"

// The clipboard watcher: switching it on and off, and what one tick does.
#include "support/controls.h"
#include "support/messages.h"
#include "support/program.h"

#include <QtTest>

class ClipboardWatcherTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tick_data();
    void tick();
    void eachTextIsLookedAtOnce();
    void toldOnceWhereCopiesElsewhereAreHidden();
};

void ClipboardWatcherTest::tick_data()
{
    QTest::addColumn<QStringList>("before"); // the list file, pairs of lines
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QStringList>("after"); // the list file after the tick
    QTest::addColumn<QStringList>("messages");

    const QStringList one{"http://a.se", "http://a.se"};
    QTest::newRow("new web address") << one << "http://b.se/x"
                                     << one + QStringList{"http://b.se/x", "http://b.se/x"} << QStringList();
    QTest::newRow("mail address gets mailto")
        << one << "anna@b.se" << one + QStringList{"mailto:anna@b.se", "mailto:anna@b.se"} << QStringList();
    QTest::newRow("same text already in the list: skipped silently")
        << one << "http://a.se" << one << QStringList();
    QTest::newRow("same text in another case: the add routine refuses")
        << one << "http://A.se" << one << QStringList{"''http://A.se'' finns redan i listan!"};
    QTest::newRow("not an address") << one << "https://b.se" << one << QStringList();
    QTest::newRow("text with a line break keeps its first line")
        << one << "www.b.se\r\nwww.c.se\r\n"
        << one + QStringList{"www.b.se", "www.b.se"} << QStringList();
}

void ClipboardWatcherTest::tick()
{
    QFETCH(QStringList, before);
    QFETCH(QString, clipboard);
    QFETCH(QStringList, after);
    QFETCH(QStringList, messages);

    TestProgram p;
    p.write("Länkar/Standard/Lista.ini", TestProgram::listBytes(before));
    frmlänkar& w = p.start();
    ui(w).chkklippbok->click();
    QVERIFY(ui(w).Timer1->isActive());
    QCOMPARE(ui(w).Timer1->interval(), 100);
    // What the user typed is overwritten by a captured link.
    ui(w).txtbeskrivning->setText("skrivet");
    ui(w).txtlänk->setText("för hand");
    p.fakes.clipboard.content = clipboard;
    fireTimer(ui(w).Timer1);

    QCOMPARE(p.read("Länkar/Standard/Lista.ini"), TestProgram::listBytes(after));
    QCOMPARE(p.fakes.dialogs.texts(), messages);
    QCOMPARE(w.model().lastClipboardText(), clipboard);
    if (after != before) {
        QCOMPARE(ui(w).List1->count(), after.size() / 2);
        QVERIFY(ui(w).txtbeskrivning->text().isEmpty());
        QVERIFY(ui(w).txtlänk->text().isEmpty());
    }
}

void ClipboardWatcherTest::eachTextIsLookedAtOnce()
{
    TestProgram p;
    frmlänkar& w = p.start();
    const QString path = "Länkar/Standard/Standard-lista.ini";
    FakeClipboard& clip = p.fakes.clipboard;

    // What lies on the clipboard when the watcher starts is not captured, however long
    // it stays there.
    clip.content = "http://a.se";
    ui(w).chkklippbok->click();
    fireTimer(ui(w).Timer1);
    clip.setText("http://a.se");
    fireTimer(ui(w).Timer1);
    QCOMPARE(p.read(path), QByteArray());

    // Another text in between makes it new again.
    clip.setText("bara text");
    fireTimer(ui(w).Timer1);
    clip.setText("http://a.se");
    fireTimer(ui(w).Timer1);
    QCOMPARE(p.read(path), TestProgram::listBytes({"http://a.se", "http://a.se"}));

    // An emptied clipboard is a text too: nothing is captured, and the next address is new.
    clip.clear();
    fireTimer(ui(w).Timer1);
    QCOMPARE(w.model().lastClipboardText(), QString());
    clip.setText("www.b.se");
    fireTimer(ui(w).Timer1);
    QCOMPARE(ui(w).List1->items(), (QStringList{"http://a.se", "www.b.se"}));

    // Off: no ticks, and the last seen text stays. On again: the clipboard is read anew.
    ui(w).chkklippbok->click();
    QVERIFY(!ui(w).Timer1->isActive());
    QCOMPARE(w.model().lastClipboardText(), QString("www.b.se"));
    clip.setText("www.c.se");
    ui(w).chkklippbok->click();
    QCOMPARE(w.model().lastClipboardText(), QString("www.c.se"));
    fireTimer(ui(w).Timer1);
    QCOMPARE(ui(w).List1->count(), 2);
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

// A desktop that tells only the focused window of a copy: the user hears of it on the
// first tick of the box, and the watcher runs all the same.
void ClipboardWatcherTest::toldOnceWhereCopiesElsewhereAreHidden()
{
    TestProgram p;
    p.fakes.clipboard.seesElsewhere = false;
    frmlänkar& w = p.start();
    ui(w).chkklippbok->click();
    QVERIFY(ui(w).Timer1->isActive());
    QCOMPARE(p.fakes.dialogs.messageTexts(), QStringList{hiddenCopiesText});
    QCOMPARE(p.fakes.dialogs.boxes.first().title, QString("Lomvirexta"));
    QCOMPARE(p.fakes.dialogs.boxes.first().icon, Dialogs::Icon::Information);
    ui(w).chkklippbok->click();
    ui(w).chkklippbok->click();
    QCOMPARE(p.fakes.dialogs.boxes.size(), 1);

    p.fakes.clipboard.setText("http://a.se");
    fireTimer(ui(w).Timer1);
    QCOMPARE(ui(w).List1->items(), QStringList{"http://a.se"});
}

QTEST_MAIN(ClipboardWatcherTest)
#include "tst_clipboardwatcher.moc"

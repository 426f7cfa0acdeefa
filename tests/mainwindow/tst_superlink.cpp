// The superlink field: colours while typing, Enter opening a keyword's link, and the
// "..." button that hands the superlink file to the editor.
#include "support/messages.h"
#include "support/controls.h"
#include "support/program.h"

#include "store/fileops.h"

#include <QtTest>

namespace {

// The three states of the field: black when the text is not a keyword or the file could not be
// read, green for a keyword, and red after Enter found no link to open.
const QColor kBlack(0, 0, 0);
const QColor kGreen(0, 128, 0);
const QColor kRed(128, 0, 0);

// Reads the colour from the field's palette, which is where the tests expect the window to set it.
QColor colour(const frmlänkar& w)
{
    return ui(w).txtsuperlänk->palette().color(QPalette::Text);
}

// Sends the key to the field itself, so the press takes the same way as a user's.
void pressEnter(frmlänkar& w)
{
    QTest::keyClick(ui(w).txtsuperlänk, Qt::Key_Return);
}

// Builds the expected text from the store's error code, so a change of wording need not be
// repeated in the tests.
QString pastEndMessage()
{
    return longErrorText(store::Error::pastEndOfFile().code);
}

const QString kFile = QStringLiteral("superlänk.txt");

} // namespace

// The keyword file holds pairs of lines, a keyword and then its link, and every test prepares its
// own version of it before or after the start. Typing is checked through the colour of the field,
// Enter through the links the fake shell recorded and the boxes the fake dialogs recorded.
class SuperlinkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutFileTypingStaysBlackAndEnterCreatesIt();
    void typingShowsWhetherTextIsKeyword();
    void enterOpensLinkOfKeyword_data();
    void enterOpensLinkOfKeyword();
    void enterWithoutLinkTurnsRed_data();
    void enterWithoutLinkTurnsRed();
    void keywordWithoutLinkLineAtEnd();
    void unreadableFileReportsError();
    void editButtonCreatesThenOpensFile();
};

void SuperlinkTest::withoutFileTypingStaysBlackAndEnterCreatesIt()
{
    TestProgram p;
    frmlänkar& w = p.start();
    // A marker in the link field. Enter clears that field once there is a file to search, but
    // here, where it just creates the file, the text must survive.
    ui(w).txtlänk->setText(QStringLiteral("kvar"));
    QTest::keyClicks(ui(w).txtsuperlänk, "abc");
    QCOMPARE(colour(w), kBlack);
    QVERIFY(!p.exists(kFile));

    pressEnter(w);
    QCOMPARE(p.read(kFile), QByteArray());
    QVERIFY(p.fakes.shell.opened.isEmpty());
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
    QCOMPARE(colour(w), kBlack);
    QCOMPARE(ui(w).txtlänk->text(), QStringLiteral("kvar"));
    QCOMPARE(ui(w).txtsuperlänk->text(), QStringLiteral("abc"));
}

void SuperlinkTest::typingShowsWhetherTextIsKeyword()
{
    TestProgram p;
    p.write(kFile, TestProgram::listBytes({"x", "www.a.se", "go", "www.b.se"}));
    frmlänkar& w = p.start();
    // The text after each step is "g", "go", "goo", "go", "g", "", "x" and "x ". Only a whole
    // match is green, so a keyword's beginning, a longer word and a trailing blank are all black.
    const QList<std::pair<const char*, QColor>> steps = {{"g", kBlack},  {"o", kGreen},  {"o", kBlack},
                                                         {"\b", kGreen}, {"\b", kBlack}, {"\b", kBlack},
                                                         {"x", kGreen},  {" ", kBlack}};
    for (const auto& [key, expected] : steps) {
        if (*key == '\b')
            QTest::keyClick(ui(w).txtsuperlänk, Qt::Key_Backspace);
        else
            QTest::keyClicks(ui(w).txtsuperlänk, key);
        QVERIFY2(colour(w) == expected, qPrintable(ui(w).txtsuperlänk->text()));
    }
    // The file is read again on every change: a keyword added meanwhile counts.
    p.write(kFile, TestProgram::listBytes({"x ", "www.c.se"}));
    // The field already holds "x " from the last step, and setting the same text again would
    // signal no change. Going by way of "x" makes the next line a real change that reads the file
    // anew.
    ui(w).txtsuperlänk->setText(QStringLiteral("x"));
    ui(w).txtsuperlänk->setText(QStringLiteral("x "));
    QCOMPARE(colour(w), kGreen);
}

void SuperlinkTest::enterOpensLinkOfKeyword_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("opened");
    QTest::newRow("lower case") << "x"
                                << "http://www.first.se";
    QTest::newRow("upper case") << "X"
                                << "https://second.se/";
    QTest::newRow("Swedish keyword") << QStringLiteral("Årsmöte") << QStringLiteral("/hem/år.txt");
}

void SuperlinkTest::enterOpensLinkOfKeyword()
{
    QFETCH(QString, keyword);
    QFETCH(QString, opened);
    TestProgram p;
    // "x" appears twice with different links; the first pair wins, so the last address must not be
    // opened.
    p.write(kFile,
            TestProgram::listBytes({"x", "www.first.se", "X", "https://second.se/", QStringLiteral("Årsmöte"),
                                    QStringLiteral("/hem/år.txt"), "x", "www.never.se"}));
    frmlänkar& w = p.start();
    ui(w).txtbeskrivning->setText(QStringLiteral("gammal"));
    ui(w).txtsuperlänk->setText(keyword);

    pressEnter(w);
    QCOMPARE(p.fakes.shell.opened, QStringList{opened});
    QCOMPARE(colour(w), kGreen);
    // Enter empties the description and link fields, so that they do not go on showing an entry
    // unrelated to what was opened.
    QCOMPARE(ui(w).txtbeskrivning->text(), QString());
    QCOMPARE(ui(w).txtlänk->text(), QString());
    QCOMPARE(ui(w).txtsuperlänk->text(), keyword);
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());

    // The keyword stays in the field after opening, so a second Enter opens the same link again.
    pressEnter(w);
    QCOMPARE(p.fakes.shell.opened, (QStringList{opened, opened}));
}

void SuperlinkTest::enterWithoutLinkTurnsRed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("no such keyword") << "okänt";
    // "x" is in the file, but the typed text is not trimmed, so "x " is unknown.
    QTest::newRow("trailing blank") << "x ";
    // The keyword exists and its link line is empty; that counts as no link, and nothing is handed
    // to the shell.
    QTest::newRow("empty link line") << "tom";
}

void SuperlinkTest::enterWithoutLinkTurnsRed()
{
    QFETCH(QString, typed);
    TestProgram p;
    p.write(kFile, TestProgram::listBytes({"tom", "", "x", "www.a.se"}));
    frmlänkar& w = p.start();
    // An earlier link in the field must be gone after a failed search, or it could be taken for
    // the result.
    ui(w).txtlänk->setText(QStringLiteral("www.förut.se"));
    ui(w).txtsuperlänk->setText(typed);

    pressEnter(w);
    QCOMPARE(colour(w), kRed);
    QVERIFY(p.fakes.shell.opened.isEmpty());
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
    QCOMPARE(ui(w).txtlänk->text(), QString());
}

void SuperlinkTest::keywordWithoutLinkLineAtEnd()
{
    TestProgram p;
    // Three lines make one whole pair and a keyword whose link line is missing. Typing needs just
    // the keyword and turns green; Enter goes on to read the link and runs past the end.
    p.write(kFile, TestProgram::listBytes({"a", "www.a.se", "slut"}));
    frmlänkar& w = p.start();
    ui(w).txtbeskrivning->setText(QStringLiteral("gammal"));
    ui(w).txtsuperlänk->setText(QStringLiteral("slut"));
    QCOMPARE(colour(w), kGreen);

    pressEnter(w);
    QCOMPARE(p.fakes.dialogs.texts(), QStringList{pastEndMessage()});
    QVERIFY(p.fakes.shell.opened.isEmpty());
    // A failed read is reported in a box and leaves the colour as typing set it; red is kept for a
    // search that ended without a link.
    QCOMPARE(colour(w), kGreen);
    QCOMPARE(ui(w).txtbeskrivning->text(), QString());
    QCOMPARE(ui(w).txtlänk->text(), QString());

    // A keyword found before the incomplete pair still opens.
    p.fakes.dialogs.clear();
    ui(w).txtsuperlänk->setText(QStringLiteral("a"));
    pressEnter(w);
    // The search ends at the first match, so it does not get as far as the broken pair and reports
    // no error.
    QCOMPARE(p.fakes.shell.opened, QStringList{"http://www.a.se"});
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

void SuperlinkTest::unreadableFileReportsError()
{
    TestProgram p;
    // A folder where the file should be: it exists but cannot be read as a file.
    QVERIFY(QDir(p.dir.path()).mkdir(kFile));
    frmlänkar& w = p.start();
    ui(w).txtsuperlänk->setText(QStringLiteral("x"));
    // While typing, an unreadable file just means no green.
    QCOMPARE(colour(w), kBlack);

    pressEnter(w);
    // The count takes in the typing above as well: the same failure gave no box there, and one on
    // Enter.
    QCOMPARE(p.fakes.dialogs.boxes.size(), 1);
    QVERIFY(p.fakes.dialogs.boxes[0].text.endsWith(QStringLiteral("\r\n\r\nEtt fel uppstod")));
    QCOMPARE(p.fakes.dialogs.boxes[0].title, QStringLiteral("Lomvirexta"));
    QCOMPARE(p.fakes.dialogs.boxes[0].icon, Dialogs::Icon::Warning);
    QCOMPARE(colour(w), kBlack);
}

void SuperlinkTest::editButtonCreatesThenOpensFile()
{
    TestProgram p;
    frmlänkar& w = p.start();
    QTest::mouseClick(ui(w).cmdsuperlänk, Qt::LeftButton);
    QCOMPARE(p.read(kFile), QByteArray());
    // The first click creates the missing file and stops there. The shell gets the file on the
    // next click, when it already exists.
    QVERIFY(p.fakes.shell.opened.isEmpty());

    QTest::mouseClick(ui(w).cmdsuperlänk, Qt::LeftButton);
    QCOMPARE(p.fakes.shell.opened, QStringList{p.path(kFile)});
    QCOMPARE(p.read(kFile), QByteArray());
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

QTEST_MAIN(SuperlinkTest)
#include "tst_superlink.moc"

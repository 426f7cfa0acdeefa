// The link check and the duplicate finder, opened from the main window's menu, with the
// prober's double answering for the network.
#include "support/controls.h"
#include "support/fakelinkprober.h"
#include "support/httpserver.h"
#include "support/program.h"
#include "widgets/folderentrytree.h"
#include "windows/frmdubbletter.h"
#include "windows/chosenremoval.h"
#include "windows/duplicatetexts.h"
#include "windows/frmkontrollera.h"
#include "windows/linkchecktexts.h"

#include <QProgressBar>
#include <QtTest>

// Each test starts from a fresh program with two lists in one folder, opens a window through the
// menu, and steers the check through net: the script says what each address answers, and
// FakeLinkProber::answer() decides when. Tests then read the tree, the status text and the files
// on disk.
class LinkHealthTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void showsEveryOutcomeUnderItsHeading();
    void everyOutcomeAgainstLoopbackServers();
    void cancelStopsTheCheck();
    void updateGivesAMovedLinkItsNewAddress();
    void removesTheChosenEntriesAfterYes_data();
    void removesTheChosenEntriesAfterYes();
    void closingDuringACheck();
    void duplicatesRemoveExactlyTheChosenCopies();
    void duplicatesLeaveChangedListsAlone();
    void countedTextsAgreeWithTheirNumbers_data();
    void countedTextsAgreeWithTheirNumbers();

private:
    std::unique_ptr<TestProgram> p;
    // Shared between the test and the prober that the window creates: the test fills in script and
    // releases answers, and reads back asked, cancelled and done.
    FakeLinkProber::Shared net;
    // The exact bytes written at the start, kept so that a test can show a list was left untouched
    // or got back to this state.
    QByteArray listA;
    QByteArray listB;
};

namespace {

using Answer = LinkProber::Answer;

template <typename W> W* openWindow(frmlänkar& w)
{
    // Searches all descendants and returns the first of the wanted type, or null. A closed window
    // is still found until its deferred deletion has run, so tests that close one must send that
    // event first.
    for (QWidget* child : w.findChildren<QWidget*>())
        if (auto* found = dynamic_cast<W*>(child))
            return found;
    return nullptr;
}

// Opens the link check from the menu, as a user does, and waits until it has read the
// folder's lists (away from the window's thread) and asked its first links.
frmkontrollera* openCheck(frmlänkar& w)
{
    control<QAction>(w, "mnukontrollera")->trigger();
    frmkontrollera* check = openWindow<frmkontrollera>(w);
    // After ten seconds it only warns and still returns the window, so the failure shows up in the
    // caller's own comparisons. Null comes back when no window opened.
    if (check && !QTest::qWaitFor([check] { return !check->reading(); }, 10000))
        qWarning("the link check did not read its lists");
    return check;
}

// The headings as shown, and the rows under them as "list|description|link|answer".
QStringList shown(const FolderEntryTree& tree)
{
    QStringList out;
    for (int g = 0; g < tree.topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = tree.topLevelItem(g);
        out << group->text(0);
        for (int i = 0; i < group->childCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < tree.columnCount(); ++c)
                cells << group->child(i)->text(c);
            out << cells.join('|');
        }
    }
    return out;
}

void choose(FolderEntryTree& tree, const QString& description)
{
    // Adds to the selection and never clears it, so several calls choose several rows. Every row
    // with this description is selected, and one that is not found passes in silence.
    for (int g = 0; g < tree.topLevelItemCount(); ++g)
        for (int i = 0; i < tree.topLevelItem(g)->childCount(); ++i)
            if (tree.topLevelItem(g)->child(i)->text(1) == description)
                tree.topLevelItem(g)->child(i)->setSelected(true);
}

Answer answerOf(LinkState state, int status, const QString& movedTo = {}, int redirects = 0)
{
    // The reason for a failure keeps its default; a test that needs one, such as a timeout, builds
    // the Answer in full.
    Answer a;
    a.state = state;
    a.status = status;
    a.movedTo = movedTo;
    a.redirects = redirects;
    return a;
}

} // namespace

void LinkHealthTest::init()
{
    p = std::make_unique<TestProgram>();
    // One entry for each kind of address: two web links with a protocol, one without, a local path
    // and a mail address. The mail address cannot be checked, so both lists together give six
    // links to check and one left out.
    listA = TestProgram::listBytes({"Hem", "http://ok.se/", "Flytt", "http://moved.se/a", "Borta", "www.gone.se",
                                    "Lokal", "file://" + p->path("Raderat.ini"), "Post", "mailto:x@y.se"});
    listB = TestProgram::listBytes({"Trasig", "https://broken.se/", "Tyst", "http://quiet.se/"});
    p->write("Länkar/Mapp/A.ini", listA);
    p->write("Länkar/Mapp/B.ini", listB);
    // Makes the target of the "Lokal" entry exist. It is not Raderat.txt, the file in which
    // removed and replaced entries are kept.
    p->write("Raderat.ini", "x");
    net = {};
    net.script = {{"http://ok.se/", answerOf(LinkState::Works, 200)},
                  {"http://moved.se/a", answerOf(LinkState::Moved, 200, "https://moved.se/b", 2)},
                  {"http://www.gone.se", answerOf(LinkState::Missing, 404)},
                  {"https://broken.se/", answerOf(LinkState::ServerError, 503)}};
    frmlänkar& w = p->start();
    // Must be set before a check is opened, since the window gets its prober from here. The lambda
    // reads net when it is called, so later changes to the script still count.
    w.linkProberFactory = [this] { return std::make_unique<FakeLinkProber>(net); };
}

void LinkHealthTest::showsEveryOutcomeUnderItsHeading()
{
    frmlänkar& w = p->w();
    frmkontrollera* check = openCheck(w);
    QVERIFY(check);
    QCOMPARE(check->windowTitle(), "Kontrollera länkar");
    // Only web links reach the prober, list A before list B and in file order. The local path and
    // the mail address are never asked for.
    QCOMPARE(net.asked, (QStringList{"http://ok.se/", "http://moved.se/a", "http://www.gone.se", "https://broken.se/",
                                     "http://quiet.se/"}));
    auto* progress = ui(*check).prgkontroll;
    QCOMPARE(progress->text(), "1 av 6"); // the path is looked at at once
    // Releases two answers, which together with the path already looked at makes three of six.
    FakeLinkProber::answer(net, 2);
    QCOMPARE(progress->text(), "3 av 6");
    QVERIFY(ui(*check).lbltid->text().startsWith("Tid kvar: "));
    // While no answer comes, the time left is worked out anew as the seconds go.
    const QString timeLeft = ui(*check).lbltid->text();
    // QTRY keeps the event loop running so that the window's timer can fire. No answer is released
    // meanwhile, so a new text can only come from the passing of time.
    QTRY_VERIFY_WITH_TIMEOUT(ui(*check).lbltid->text() != timeLeft, 3000);
    // Added before the remaining answers are released. Without a count, answer() lets go of all
    // that are left, here three, and the progress reaches six.
    net.script.insert("http://quiet.se/", Answer{LinkState::NoAnswer, LinkProber::Failure::Timeout, 0, 0, {}, {}});
    FakeLinkProber::answer(net);
    QCOMPARE(progress->text(), "6 av 6");
    QVERIFY(!check->running());
    // Headings come in a fixed order, broken links first and working ones after, each with its
    // number of rows; an outcome without rows has no heading. The address is shown as it stands in
    // the list, not as it was completed for the request.
    QCOMPARE(shown(*ui(*check).lstresultat),
             (QStringList{"Saknas (1)", "A|Borta|www.gone.se|saknas (404)", "Svarar inte (1)",
                          "B|Tyst|http://quiet.se/|svarar inte (inget svar inom tidsgränsen)", "Serverfel (1)",
                          "B|Trasig|https://broken.se/|serverfel (503)", "Flyttad (1)",
                          "A|Flytt|http://moved.se/a|flyttad till https://moved.se/b (2 omdirigeringar)",
                          "Fungerar (1)", "A|Hem|http://ok.se/|fungerar (200)", "Sökväg finns (1)",
                          "A|Lokal|file://" + p->path("Raderat.ini") + "|finns"}));
    QCOMPARE(ui(*check).lblstatus->text(), "Klart: 6 länkar kontrollerade, 1 inte kontrollerad.");
    // Nothing changed without the user's word.
    QCOMPARE(p->read("Länkar/Mapp/A.ini"), listA);
    QCOMPARE(p->read("Länkar/Mapp/B.ini"), listB);
    QVERIFY(p->fakes.dialogs.boxes.isEmpty());
}

void LinkHealthTest::everyOutcomeAgainstLoopbackServers()
{
    // The real prober against servers of the test's own: each way a link can end, as
    // the window words it, under its heading.
    LoopbackHttpServer web;
    web.setMode(LoopbackHttpServer::Mode::Paths);
    // A second server with a self-signed certificate, so that an ordinary TLS client must refuse
    // the connection.
    LoopbackHttpServer::Options tls;
    tls.certificateFile = TESTDATA_DIR "/tls/selfsigned.crt";
    tls.keyFile = TESTDATA_DIR "/tls/selfsigned.key";
    LoopbackHttpServer secure(tls);
    secure.setMode(LoopbackHttpServer::Mode::Paths);
    const QString base = web.base();
    const QByteArray list = TestProgram::listBytes(
        {"Hem", base + "/ok", "Tre steg", base + "/r301/3", "Ett steg", base + "/r302/1", "Slinga", base + "/loop", "Borta",
         base + "/404", "Gone", base + "/410", "Trasig", base + "/500", "Ingen HEAD", base + "/nohead", "Tyst", base + "/hang",
         "Stänger", base + "/close", "Stängd port", closedLoopbackAddress() + "/ok", "Okänd värd", unknownHostAddress(),
         "Självsignerad", secure.base() + "/ok", "Finns", p->path("Raderat.ini"), "Finns inte",
         "file://" + p->path("Saknas.ini"), "Post", "mailto:x@y.se"});
    p->write("Länkar/Mapp/A.ini", list);
    // Empties list B, so that every result and every count comes from the entries of list A above.
    p->write("Länkar/Mapp/B.ini", QByteArray());
    frmlänkar& w = p->w();
    // Takes the place of the factory set in init() and so has to come before the check is opened.
    // The limit of 1000 ms keeps the link that never answers from holding up the test.
    w.linkProberFactory = [] {
        QtLinkProber::Limits limits;
        limits.timeoutMs = 1000;
        return std::make_unique<QtLinkProber>("Lomvirexta/test", limits);
    };
    frmkontrollera* check = openCheck(w);
    // openCheck() waits only for the lists to be read; the requests themselves run on and get up
    // to 20 seconds here.
    QTRY_VERIFY_WITH_TIMEOUT(!check->running(), 20000);

    // description -> "heading|answer", the heading without its count.
    QMap<QString, QString> outcome;
    const FolderEntryTree& tree = *control<FolderEntryTree>(*check, "lstresultat");
    for (int g = 0; g < tree.topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = tree.topLevelItem(g);
        // Keyed by description, so the descriptions in the list must differ or a later row would
        // replace an earlier one. The count is cut from the heading: "Fungerar (2)" becomes
        // "Fungerar".
        for (int i = 0; i < group->childCount(); ++i)
            outcome.insert(group->child(i)->text(1),
                           group->text(0).section(" (", 0, 0) + "|" + group->child(i)->text(3));
    }
    // Taken out and compared by its beginning only, because the reason in the brackets is worded
    // outside this program. The remaining rows can then be compared exactly.
    const QString certificate = outcome.take("Självsignerad");
    QVERIFY2(certificate.startsWith("Certifikatfel|certifikatfel ("), qPrintable(certificate));
    QCOMPARE(outcome, (QMap<QString, QString>{
                          {"Hem", "Fungerar|fungerar (200)"},
                          {"Tre steg", "Flyttad|flyttad till " + base + "/ok (3 omdirigeringar)"},
                          {"Ett steg", "Flyttad|flyttad till " + base + "/ok (1 omdirigering)"},
                          {"Slinga", "Annat svar|för många omdirigeringar (fler än 10)"},
                          {"Borta", "Saknas|saknas (404)"},
                          {"Gone", "Saknas|saknas (410)"},
                          {"Trasig", "Serverfel|serverfel (500)"},
                          {"Ingen HEAD", "Fungerar|fungerar (200)"},
                          {"Tyst", "Svarar inte|svarar inte (inget svar inom tidsgränsen)"},
                          {"Stänger", "Svarar inte|svarar inte (anslutningen stängdes)"},
                          {"Stängd port", "Svarar inte|svarar inte (anslutningen nekades)"},
                          {"Okänd värd", "Svarar inte|svarar inte (okänd värd)"},
                          {"Finns", "Sökväg finns|finns"},
                          {"Finns inte", "Sökväg saknas|saknas"},
                      }));
    // Sixteen entries in all: fifteen are checked, the two paths included, and the mail address is
    // not.
    QCOMPARE(control<QLabel>(*check, "lblstatus")->text(), "Klart: 15 länkar kontrollerade, 1 inte kontrollerad.");
    QCOMPARE(p->read("Länkar/Mapp/A.ini"), list);
    QVERIFY(!p->exists("Raderat.txt"));
}

void LinkHealthTest::cancelStopsTheCheck()
{
    frmlänkar& w = p->w();
    frmkontrollera* check = openCheck(w);
    FakeLinkProber::answer(net, 2);
    // The local path and the two answers make three of six. The click stops the check at once, so
    // the button is already disabled and the status text final when the next lines look.
    QTest::mouseClick(ui(*check).cmdavbryt, Qt::LeftButton);
    QVERIFY(net.cancelled);
    QVERIFY(!check->running());
    QVERIFY(!ui(*check).cmdavbryt->isEnabled());
    QCOMPARE(ui(*check).lblstatus->text(),
             "Avbrutet: 3 av 6 länkar kontrollerade, 1 inte kontrollerad.");
}

void LinkHealthTest::updateGivesAMovedLinkItsNewAddress()
{
    frmlänkar& w = p->w();
    frmkontrollera* check = openCheck(w);
    FakeLinkProber::answer(net);
    auto* tree = ui(*check).lstresultat;
    auto* update = ui(*check).cmduppdatera;

    // A working link chosen alone has nothing to update.
    choose(*tree, "Hem");
    QTest::mouseClick(update, Qt::LeftButton);
    // The hint comes instead of a change: the selection holds no moved link, so the list is not
    // written.
    QCOMPARE(p->fakes.dialogs.messageTexts(), QStringList{"Markera en flyttad länk att uppdatera!"});
    QCOMPARE(p->read("Länkar/Mapp/A.ini"), listA);

    choose(*tree, "Flytt");
    // "Hem" is still selected as well, since choose() only adds, yet only the moved link gets a
    // new address. The order and the other entries of the list stay as they were.
    QTest::mouseClick(update, Qt::LeftButton);
    QCOMPARE(p->read("Länkar/Mapp/A.ini"),
             TestProgram::listBytes({"Hem", "http://ok.se/", "Flytt", "https://moved.se/b", "Borta", "www.gone.se",
                                     "Lokal", "file://" + p->path("Raderat.ini"), "Post", "mailto:x@y.se"}));
    // The old address is kept here before it is lost from the list, as description, link and an
    // empty line.
    QCOMPARE(p->read("Raderat.txt"), TestProgram::listBytes({"Flytt", "http://moved.se/a", ""}));
    QVERIFY(shown(*tree).contains("A|Flytt|https://moved.se/b|uppdaterad"));
    // Asked again, nothing more happens to it.
    QTest::mouseClick(update, Qt::LeftButton);
    // The row now counts as updated and is no longer a moved link, so a second click must not add
    // its old address again.
    QCOMPARE(p->read("Raderat.txt"), TestProgram::listBytes({"Flytt", "http://moved.se/a", ""}));
}

void LinkHealthTest::removesTheChosenEntriesAfterYes_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void LinkHealthTest::removesTheChosenEntriesAfterYes()
{
    QFETCH(bool, yes);
    frmlänkar& w = p->w();
    frmkontrollera* check = openCheck(w);
    FakeLinkProber::answer(net);
    auto* tree = ui(*check).lstresultat;
    choose(*tree, "Borta");
    choose(*tree, "Trasig");
    // The reply has to be waiting before the click, because the question is asked and answered
    // inside it.
    p->fakes.dialogs.answer(yes ? Dialogs::Answer::Yes : Dialogs::Answer::No);
    QTest::mouseClick(ui(*check).cmdtabort, Qt::LeftButton);
    QCOMPARE(p->fakes.dialogs.messageTexts(), QStringList{"Vill du ta bort 2 markerade poster?"});
    // After a no, nothing may be written: the list keeps its bytes and the file for removed
    // entries is not even created.
    if (!yes) {
        QCOMPARE(p->read("Länkar/Mapp/A.ini"), listA);
        QVERIFY(!p->exists("Raderat.txt"));
        return;
    }
    QCOMPARE(p->read("Länkar/Mapp/B.ini"), TestProgram::listBytes({"Tyst", "http://quiet.se/"}));
    QVERIFY(!p->read("Länkar/Mapp/A.ini").contains("Borta"));
    // One question covers both lists, and the removed entries follow in list order, A before B,
    // each ended by an empty line.
    QCOMPARE(p->read("Raderat.txt"),
             TestProgram::listBytes({"Borta", "www.gone.se", "", "Trasig", "https://broken.se/", ""}));
    const QStringList rows = shown(*tree);
    // The heading goes together with its last row; "Saknas" had only this one.
    QVERIFY(!rows.contains("Saknas (1)"));
    QVERIFY(!rows.join('\n').contains("Trasig"));
    // The main window's entry list shows the list without it.
    QVERIFY(!ui(w).List1->items().contains("Borta"));
}

void LinkHealthTest::closingDuringACheck()
{
    frmlänkar& w = p->w();
    frmkontrollera* check = openCheck(w);
    FakeLinkProber::answer(net, 1);
    check->close();
    QVERIFY(net.cancelled);
    // The window deletes itself through a posted event. Sending that event now removes it at once,
    // so that the search in the next line cannot find the closed window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!openWindow<frmkontrollera>(w));
    // Closed while it still reads the lists: nothing is asked afterwards.
    net = {};
    // Opened without openCheck(), which would wait until the lists were read; the window has to be
    // closed before that. net was emptied first, so addresses asked by the earlier window do not
    // count.
    control<QAction>(w, "mnukontrollera")->trigger();
    openWindow<frmkontrollera>(w)->close();
    // Gives the reading, which runs on another thread, time to finish and deliver its result to a
    // window that is already closed.
    QTest::qWait(100);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(net.asked.isEmpty());
    // The main window goes with a check running in a window of its own.
    openCheck(w);
    // done is set while the check waits for answers. Once the main window is destroyed, and the
    // check's window with it, it must be empty, so that no late answer can reach a window that is
    // gone. w may not be used after the reset.
    QVERIFY(net.done);
    p->window.reset();
    QVERIFY(!net.done);
}

void LinkHealthTest::duplicatesRemoveExactlyTheChosenCopies()
{
    // Two copies of one pair in the shown list, and another way to the same page in C.
    p->write("Länkar/Mapp/A.ini", listA + TestProgram::listBytes({"Hem", "http://ok.se/"}));
    const QByteArray listC = TestProgram::listBytes({"Hem igen", "HTTPS://www.OK.se", "Annan", "http://ok.se/x"});
    p->write("Länkar/Mapp/C.ini", listC);
    frmlänkar& w = p->w();
    control<QAction>(w, "mnudubbletter")->trigger();
    frmdubbletter* dup = openWindow<frmdubbletter>(w);
    QVERIFY(dup);
    // The folder is read in the background, so the tree may be looked at only after scanning() has
    // turned false.
    QTRY_VERIFY(!dup->scanning());
    auto* tree = ui(*dup).lstdubbletter;
    QCOMPARE(shown(*tree), (QStringList{"http://ok.se/ (3)", "A|Hem|http://ok.se/", "A|Hem|http://ok.se/",
                                        "C|Hem igen|HTTPS://www.OK.se"}));
    QCOMPARE(ui(*dup).lblstatus->text(), "1 sida finns i mer än en post, 3 poster i alla.");

    // The second copy is chosen: it alone goes, and the list keeps the first.
    tree->topLevelItem(0)->child(1)->setSelected(true);
    // The row was chosen by its position, because choose() goes by description and would have
    // marked both copies of "Hem".
    p->fakes.dialogs.answer(Dialogs::Answer::Yes);
    QTest::mouseClick(ui(*dup).cmdtabort, Qt::LeftButton);
    QCOMPARE(p->fakes.dialogs.messageTexts(), QStringList{"Vill du ta bort 1 markerad post?"});
    // Equal bytes show which copy went: the extra one stood at the end of the file, and removing
    // the first instead would have left "Hem" last.
    QCOMPARE(p->read("Länkar/Mapp/A.ini"), listA);
    QCOMPARE(p->read("Raderat.txt"), TestProgram::listBytes({"Hem", "http://ok.se/", ""}));
    QCOMPARE(ui(w).List1->items().count("Hem"), 1);
    // The window shows the folder as it is now.
    QVERIFY(dup->scanning());
    // The click started a new reading, as the check above shows. The tree is compared only after
    // it ends; before that it could still hold the old rows.
    QTRY_VERIFY(!dup->scanning());
    QCOMPARE(shown(*tree), (QStringList{"http://ok.se/ (2)", "A|Hem|http://ok.se/", "C|Hem igen|HTTPS://www.OK.se"}));
    QCOMPARE(ui(*dup).lblstatus->text(), "1 sida finns i mer än en post, 2 poster i alla.");

    // A page left with one entry is listed no more.
    choose(*tree, "Hem igen");
    p->fakes.dialogs.answer(Dialogs::Answer::Yes);
    QTest::mouseClick(ui(*dup).cmdtabort, Qt::LeftButton);
    QCOMPARE(p->read("Länkar/Mapp/C.ini"), TestProgram::listBytes({"Annan", "http://ok.se/x"}));
    // Later removals are added after the earlier ones, so the file tells the order of both clicks.
    QCOMPARE(p->read("Raderat.txt"),
             TestProgram::listBytes({"Hem", "http://ok.se/", "", "Hem igen", "HTTPS://www.OK.se", ""}));
    QTRY_VERIFY(!dup->scanning());
    QVERIFY(shown(*tree).isEmpty());
    QCOMPARE(ui(*dup).lblstatus->text(), "Inga dubbletter i mappen.");
    QVERIFY(!ui(*dup).cmdtabort->isEnabled());
}

void LinkHealthTest::duplicatesLeaveChangedListsAlone()
{
    const QByteArray listC = TestProgram::listBytes({"Hem igen", "HTTPS://www.OK.se"});
    p->write("Länkar/Mapp/C.ini", listC);
    frmlänkar& w = p->w();
    control<QAction>(w, "mnudubbletter")->trigger();
    frmdubbletter* dup = openWindow<frmdubbletter>(w);
    QTRY_VERIFY(!dup->scanning());
    auto* tree = ui(*dup).lstdubbletter;
    // Another writer adds to C after the reading: the places read there no longer hold,
    // and no list loses anything, A neither.
    const QByteArray changed = listC + TestProgram::listBytes({"Ny", "http://ny.se/"});
    // Written after the window has read the folder and before the removal, so the positions it
    // remembers for C belong to an older content of the file.
    p->write("Länkar/Mapp/C.ini", changed);
    choose(*tree, "Hem");
    choose(*tree, "Hem igen");
    p->fakes.dialogs.answer(Dialogs::Answer::Yes);
    QTest::mouseClick(ui(*dup).cmdtabort, Qt::LeftButton);
    // First the question, then the message naming the list that changed. The yes alone is not
    // enough: the lists are compared with what was read before anything is written.
    QCOMPARE(p->fakes.dialogs.messageTexts(),
             (QStringList{"Vill du ta bort 2 markerade poster?", duplicatetexts::kChanged.arg("C")}));
    QCOMPARE(p->read("Länkar/Mapp/A.ini"), listA);
    QCOMPARE(p->read("Länkar/Mapp/C.ini"), changed);
    // The removal is all or nothing: A had not changed and its row was chosen too, but it keeps
    // its entry, and nothing is recorded as removed.
    QVERIFY(!p->exists("Raderat.txt"));
    QTRY_VERIFY(!dup->scanning());
    // The folder has been read again. The added entry points to a page of its own, so the groups
    // look as they did before.
    QCOMPARE(shown(*tree), (QStringList{"http://ok.se/ (2)", "A|Hem|http://ok.se/", "C|Hem igen|HTTPS://www.OK.se"}));
}

void LinkHealthTest::countedTextsAgreeWithTheirNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("running") << linkchecktexts::running(1, 1) << "Kontrollerar 1 av 1 länk...";
    // Zero takes the plural, "0 inte kontrollerade", while one takes the singular, as "1 inte
    // kontrollerad" in the tests above.
    QTest::newRow("done") << linkchecktexts::done(1, 0) << "Klart: 1 länk kontrollerad, 0 inte kontrollerade.";
    // The arguments are the checked links, the total and those left out. The total of 1 decides
    // the form of "länk kontrollerad", although 0 stands first; the 2 decides the last word.
    QTest::newRow("cancelled") << linkchecktexts::cancelled(0, 1, 2)
                               << "Avbrutet: 0 av 1 länk kontrollerad, 2 inte kontrollerade.";
    // Pages come first and entries second, and each number sets the form of its own noun.
    QTest::newRow("pages") << duplicatetexts::found(2, 5) << "2 sidor finns i mer än en post, 5 poster i alla.";
    QTest::newRow("confirm") << ChosenRemoval::confirmText(2) << "Vill du ta bort 2 markerade poster?";
}

void LinkHealthTest::countedTextsAgreeWithTheirNumbers()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// The slots need the generated meta-object code, which is included below because the class is
// defined in this source file and not in a header.
QTEST_MAIN(LinkHealthTest)
#include "tst_linkhealth.moc"

// The search window: where a search starts, what it finds, and that it leaves the main
// window exactly as selecting every entry in turn would.
#include "support/controls.h"
#include "support/program.h"
#include "windows/frmsok.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

namespace {

const QString kHit = "Hittade en träff.";
const QString kNothing = "Hittade ingenting.";

frmsök& openSearch(frmlänkar& w)
{
    ui(w).mnuklippklistra[5]->trigger();
    return *w.searchWindow();
}

void select(frmlänkar& w, int list, int entry)
{
    ui(w).combolista->setListIndex(list);
    ui(w).List1->setListIndex(entry);
}

// The search done the slow way: every list and every entry selected in turn, each
// entry shown by the show routine, the fields tested.
void searchByVisiting(frmlänkar& w, QString& info, const QString& text, qint16 a)
{
    const int lists = ui(w).combolista->count();
    if (lists == 0)
        return;
    int s = 0;
    int e = 0;
    if (a != 0) {
        s = ui(w).combolista->listIndex();
        e = ui(w).List1->listIndex() + 1;
        if (s < 0)
            s = e = 0;
        if (s == lists - 1 && e >= ui(w).List1->count())
            return;
    }
    const QString needle = text.toLower();
    for (int i = s; i < lists; ++i) {
        ui(w).combolista->setListIndex(i);
        for (int j = i == s ? e : 0; j < ui(w).List1->count(); ++j) {
            ui(w).List1->setListIndex(j);
            if (ui(w).txtbeskrivning->text().toLower().contains(needle)
                || ui(w).txtlänk->text().toLower().contains(needle)) {
                info = kHit;
                return;
            }
            info = kNothing;
        }
    }
}

struct Folder {
    QList<QPair<QString, QByteArray>> lists;
    QStringList removedAfterStart;
};

QByteArray lines(const QStringList& l)
{
    return TestProgram::listBytes(l);
}

Folder oddFolder()
{
    Folder f;
    // Unpaired last lines: one that sorts first, one that sorts last (right after a
    // hit, so the fields still show the hit when it is visited), and one that repeats an
    // earlier description.
    f.lists.append({"A", lines({"zulu", "http://z.se"}) + cp("aaa först")});
    f.lists.append({"B", lines({"Nyheter", "http://a.se/1", "beta", "http://a.se/news"}) + cp("Ö sist")});
    f.lists.append({"C", lines({"dubbel", "http://c.se/1", "Cesar", "http://c.se/nyheter", "dubbel"})});
    // Repeated descriptions (the first pair of one holds the text), an empty
    // description, and lines longer than a field holds.
    const QString longText = QString(33000, u'x') + "nyheter";
    f.lists.append(
        {"D",
         lines({"samma", "http://d.se/2", "Samma", "http://d.se/nyheter", "Samma", "http://d.se/3", "",
                "http://tom.se", longText, "http://lång.se", "Lång länk", "http://d.se/" + longText})});
    // LF only: one line holding line feeds.
    f.lists.append({"E", QByteArray("x\ny nyheter\nz")});
    return f;
}

Folder missingFolder()
{
    Folder f;
    f.lists.append({"A", lines({"ett", "http://1.se", "Nyheter", "http://2.se"})});
    f.lists.append({"B", lines({"tre", "http://nyheter.se"})});
    f.lists.append({"C", lines({"fyra", "http://4.se"}) + cp("nyheter utan länk")});
    f.lists.append({"D", lines({"fem", "http://5.se"})});
    f.removedAfterStart = QStringList{"B", "D"};
    return f;
}

Folder emptyListsFolder()
{
    Folder f;
    f.lists.append({"A", QByteArray()});
    f.lists.append({"B", lines({"nyheter", "http://b.se", "Ärende", "http://b.se/ärende"})});
    f.lists.append({"C", QByteArray()});
    return f;
}

// Lists of more entries than the few that sort last, which decide what a search that
// cannot find the text in a list leaves behind: texts that repeat with other links,
// entries that sort last at the start of the file, and unpaired last lines that sort
// early or late, with a text of their own or one a pair has.
Folder tailsFolder()
{
    Folder f;
    f.lists.append({"A",
                    lines({"Ödla", "http://a.se/1", "beta", "http://a.se/2", "Ödla", "http://a.se/3", "alfa",
                           "http://a.se/4", "ödla", "http://a.se/5", "gamma", "http://a.se/6"})
                        + cp("beta")});
    f.lists.append({"B",
                    lines({"zeta", "http://b.se/1", "zeta", "http://b.se/2", "eta", "http://b.se/nyheter",
                           "theta", "http://b.se/4"})
                        + cp("delta")});
    f.lists.append({"C",
                    lines({"ärm", "http://c.se/1", "ärm", "http://c.se/2", "kappa", "http://c.se/3", "lambda",
                           "http://c.se/4"})
                        + cp("ärm")});
    f.lists.append({"D",
                    lines({"yxa", "http://d.se/1", "my", "http://d.se/2", "yxa", "http://d.se/3", "yxb",
                           "http://d.se/4", "yxc", "http://d.se/5"})
                        + cp("ö sist")});
    return f;
}

Folder randomFolder(quint32 seed)
{
    QRandomGenerator rng(seed);
    const QStringList words{"nyheter", "Nyheter", "NYHETER", "Åre", "åre", "ÅRE", "väder",
                            "Väder",   "news",    "sök",     "Öl",  "ol",  "",    "Zeta",
                            "alfa",    "µs",      "ƒ",       "ºC",  "Ÿ",   "3"};
    Folder f;
    for (int l = 0; l < 4; ++l) {
        QStringList text;
        const int n = rng.bounded(0, 10);
        for (int k = 0; k < n; ++k) {
            QString d = words[rng.bounded(int(words.size()))];
            if (rng.bounded(2))
                d += " " + words[rng.bounded(int(words.size()))];
            text << d << "http://" + words[rng.bounded(int(words.size()))] + ".se/" + QString::number(k);
        }
        if (rng.bounded(3) == 0)
            text << words[rng.bounded(int(words.size()))];
        f.lists.append(
            {QString("L%1").arg(l),
             lines(text.mid(0, text.size() & ~1)) + (text.size() % 2 ? cp(text.last()) : QByteArray())});
    }
    return f;
}

frmlänkar& startWith(TestProgram& p, const Folder& f)
{
    for (const auto& [name, bytes] : f.lists)
        p.write("Länkar/Mapp/" + name + ".ini", bytes);
    frmlänkar& w = p.start();
    for (const QString& name : f.removedAfterStart)
        QFile::remove(p.path("Länkar/Mapp/" + name + ".ini"));
    return w;
}

} // namespace

class SearchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void search_data();
    void search();
    void enterSearchesFromTheBeginning();
    void functionKeysInEachWindow();
    void windowStaysAndKeepsItsTexts();
    void sameOutcomeAsVisitingEachEntry_data();
    void sameOutcomeAsVisitingEachEntry();
    void exitClosesTheWindowOnce();
    void textsAreSearchedWhole();
};

// Lists: A = alfa (link holds "news"), News today, Zeta; B = beta, NEWS flash; C = gamma.
void SearchTest::search_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("a");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("foundList");
    QTest::addColumn<QString>("foundEntry");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("link");

    QTest::newRow("from the beginning, text only in a link, any case")
        << 2 << 0 << 0 << "NEWS" << 0 << "alfa" << kHit << "http://example.se/news";
    QTest::newRow("next hit in the same list")
        << 0 << 0 << 1 << "news" << 0 << "News today" << kHit << "http://a.se/1";
    QTest::newRow("next hit in a later list")
        << 0 << 1 << 1 << "news" << 1 << "NEWS flash" << kHit << "http://b.se/2";
    QTest::newRow("from the last entry of a list on to the next list")
        << 0 << 2 << 1 << "" << 1 << "beta" << kHit << "http://b.se";
    QTest::newRow("after the last hit: last entry of the last list")
        << 1 << 1 << 1 << "news" << 2 << "gamma" << kNothing << "http://c.se";
    QTest::newRow("from the last entry of the last list: nothing changes")
        << 2 << 0 << 1 << "news" << 2 << "gamma"
        << "förut"
        << "http://c.se";
    QTest::newRow("nothing selected: from the first entry of the list")
        << 1 << -1 << 1 << "" << 1 << "beta" << kHit << "http://b.se";
    QTest::newRow("empty text from the beginning")
        << 1 << 1 << 0 << "" << 0 << "alfa" << kHit << "http://example.se/news";
}

void SearchTest::search()
{
    QFETCH(int, list);
    QFETCH(int, entry);
    QFETCH(int, a);
    QFETCH(QString, text);
    QFETCH(int, foundList);
    QFETCH(QString, foundEntry);
    QFETCH(QString, result);
    QFETCH(QString, link);

    TestProgram p;
    p.write("Länkar/Mapp/A.ini",
            TestProgram::listBytes(
                {"News today", "http://a.se/1", "Zeta", "http://z.se", "alfa", "http://example.se/news"}));
    p.write("Länkar/Mapp/B.ini",
            TestProgram::listBytes({"NEWS flash", "http://b.se/2", "beta", "http://b.se"}));
    p.write("Länkar/Mapp/C.ini", TestProgram::listBytes({"gamma", "http://c.se"}));
    frmlänkar& w = p.start();
    frmsök& s = openSearch(w);
    select(w, list, entry);
    ui(s).txtsök->setText(text);
    ui(s).lblinfo->setText("förut");
    s.sökning(qint16(a));

    QCOMPARE(ui(w).combolista->listIndex(), foundList);
    QCOMPARE(ui(w).List1->text(), foundEntry);
    QCOMPARE(ui(w).txtbeskrivning->text(), foundEntry);
    QCOMPARE(ui(w).txtlänk->text(), link);
    QCOMPARE(ui(s).lblinfo->text(), result);
    QVERIFY(p.fakes.dialogs.boxes.isEmpty());
}

void SearchTest::enterSearchesFromTheBeginning()
{
    TestProgram p;
    p.write("Länkar/Mapp/A.ini", TestProgram::listBytes({"träff", "http://a.se"}));
    p.write("Länkar/Mapp/B.ini", TestProgram::listBytes({"träff", "http://b.se"}));
    frmlänkar& w = p.start();
    frmsök& s = openSearch(w);
    select(w, 1, 0);
    ui(s).txtsök->setText("TRÄFF");
    QTest::keyClick(ui(s).txtsök, Qt::Key_Return);
    QCOMPARE(ui(w).combolista->listIndex(), 0);
    QCOMPARE(ui(w).txtlänk->text(), QString("http://a.se"));
    QCOMPARE(ui(s).lblinfo->text(), kHit);
}

// F3 opens the search window from the main window; inside the search window F2 and F3
// are its own two searches.
void SearchTest::functionKeysInEachWindow()
{
    TestProgram p;
    p.write("Länkar/Mapp/A.ini", TestProgram::listBytes({"ett", "http://1.se", "två", "http://2.se"}));
    frmlänkar& w = p.start();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F3);
    QVERIFY(w.searchWindow());
    frmsök& s = *w.searchWindow();
    s.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &s);
    ui(s).txtsök->setText("http");
    QTest::keyClick(&s, Qt::Key_F2);
    QCOMPARE(ui(w).List1->text(), QString("ett"));
    QTest::keyClick(&s, Qt::Key_F3);
    QCOMPARE(ui(w).List1->text(), QString("två"));
}

void SearchTest::windowStaysAndKeepsItsTexts()
{
    TestProgram p;
    frmlänkar& w = p.start();
    frmsök& s = openSearch(w);
    QVERIFY(s.isVisible());
    QVERIFY(!s.isModal());
    QCOMPARE(s.windowTitle(), QString("Sök"));
    QVERIFY(ui(s).lblinfo->text().isEmpty());
    ui(s).txtsök->setText("kvar");
    s.sökning(0);
    QCOMPARE(ui(s).lblinfo->text(), QString()); // an empty list: nothing visited

    // Opening it again brings up the same window with its texts.
    ui(w).mnuklippklistra[5]->trigger();
    QCOMPARE(w.searchWindow(), &s);
    QCOMPARE(ui(s).txtsök->text(), QString("kvar"));

    // Closed, it is gone; the next one starts empty.
    s.close();
    QTRY_VERIFY(!w.searchWindow());
    QVERIFY(ui(openSearch(w)).txtsök->text().isEmpty());
}

void SearchTest::sameOutcomeAsVisitingEachEntry_data()
{
    QTest::addColumn<int>("folder");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("typed"); // typed into the description field first

    const QStringList folders{"odd lines", "missing files", "empty lists", "random 1", "random 2", "tails"};
    const QStringList texts{"", "nyheter", "ÅRE", "finns inte", "\nz"};
    for (int folder = 0; folder < folders.size(); ++folder) {
        for (const QString& text : texts) {
            const auto row = [&](const char* start, int list, int entry, const QString& typed = QString()) {
                QTest::addRow("%s, \"%s\", %s", qPrintable(folders[folder]),
                              qPrintable(QString(text).replace("\n", "\\n")), start)
                    << folder << text << list << entry << typed;
            };
            row("from the first list", 0, -1);
            row("from the middle", 1, 1);
            row("from the last list", -1, -1);
            row("from the last entry", -1, -2);
            row("typed text", 0, -1, text.isEmpty() ? "x" : text);
        }
    }
}

// The fast search must leave the main window, its messages and the result text exactly
// as the slow way does, search after search ("Sök från början", then "Sök nästa" until
// the end of the folder).
void SearchTest::sameOutcomeAsVisitingEachEntry()
{
    QFETCH(int, folder);
    QFETCH(QString, text);
    QFETCH(int, list);
    QFETCH(int, entry);
    QFETCH(QString, typed);

    Folder f;
    switch (folder) {
    case 0:
        f = oddFolder();
        break;
    case 1:
        f = missingFolder();
        break;
    case 2:
        f = emptyListsFolder();
        break;
    case 3:
    case 4:
        f = randomFolder(quint32(folder));
        break;
    default:
        f = tailsFolder();
        break;
    }
    TestProgram fast;
    TestProgram slow;
    frmlänkar& w = startWith(fast, f);
    frmlänkar& v = startWith(slow, f);
    frmsök& s = openSearch(w);
    ui(s).txtsök->setText(text);
    QString info;

    for (frmlänkar* m : {&w, &v}) {
        const int l = list < 0 ? ui(*m).combolista->count() + list : list;
        ui(*m).combolista->setListIndex(l);
        const int e = entry == -2 ? ui(*m).List1->count() - 1 : entry;
        ui(*m).List1->setListIndex(e);
        if (!typed.isEmpty())
            ui(*m).txtbeskrivning->setText(typed);
    }
    fast.fakes.dialogs.clear();
    slow.fakes.dialogs.clear();

    const QList<qint16> steps =
        list == 0 && entry == -1 ? QList<qint16>{0, 1, 1, 1, 1, 1, 1, 1} : QList<qint16>{1, 1, 1, 1};
    for (int step = 0; step < steps.size(); ++step) {
        s.sökning(steps[step]);
        searchByVisiting(v, info, text, steps[step]);
        const QString at = QString("after search %1").arg(step + 1);
        QVERIFY2(ui(w).combolista->listIndex() == ui(v).combolista->listIndex(), qPrintable(at));
        QVERIFY2(ui(w).List1->listIndex() == ui(v).List1->listIndex(), qPrintable(at));
        QVERIFY2(ui(w).List1->items() == ui(v).List1->items(), qPrintable(at));
        QCOMPARE(ui(w).txtbeskrivning->text(), ui(v).txtbeskrivning->text());
        QCOMPARE(ui(w).txtlänk->text(), ui(v).txtlänk->text());
        QCOMPARE(ui(s).lblinfo->text(), info);
        QCOMPARE(fast.fakes.dialogs.texts(), slow.fakes.dialogs.texts());
    }
}

// The exit routine closes every other window of the program once.
void SearchTest::exitClosesTheWindowOnce()
{
    struct CloseCounter : QObject {
        int closes = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            closes += e->type() == QEvent::Close;
            return false;
        }
    } counter;
    TestProgram p;
    frmlänkar& w = p.start();
    w.show();
    frmsök& s = openSearch(w);
    s.installEventFilter(&counter);
    w.avsluta();
    QCOMPARE(counter.closes, 1);
}

// The fields hold a description and a link of any length whole, so the search finds a
// text however far into them it lies (beyond the 32,767 characters of a plain line edit).
void SearchTest::textsAreSearchedWhole()
{
    const QString description = QString(40000, u'x') + "nyheter";
    const QString link = "http://d.se/" + QString(40000, u'y') + "träff";
    TestProgram p;
    p.write("Länkar/Mapp/A.ini", TestProgram::listBytes({"kort", "http://k.se", description, "http://l.se",
                                                         "lång länk", link}));
    frmlänkar& w = p.start();
    frmsök& s = openSearch(w);
    ui(s).txtsök->setText("NYHETER");
    ui(s).cmdsök[0]->click();
    QCOMPARE(ui(s).lblinfo->text(), kHit);
    QCOMPARE(ui(w).txtbeskrivning->text(), description);
    ui(s).txtsök->setText("träff");
    ui(s).cmdsök[0]->click();
    QCOMPARE(ui(s).lblinfo->text(), kHit);
    QCOMPARE(ui(w).txtlänk->text(), link);
}

QTEST_MAIN(SearchTest)
#include "tst_search.moc"

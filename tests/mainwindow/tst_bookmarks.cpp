// The bookmark commands of the menu "Meny": a browser's bookmark file into the current
// folder, and the folder's lists out into one; the file dialogs and boxes are doubles.
#include "mainwindow/bookmarktexts.h"
#include "support/controls.h"
#include "support/messages.h"
#include "support/program.h"
#include "windows/frmbokmarken.h"

#include <QtTest>

#include <cerrno>

namespace {

// The macro is a string literal, joined with the folder name at compile time. It has to be an
// absolute path, because filesThatGiveNothing takes a relative name to mean a file in the program
// folder.
QString fixture(const QString& name)
{
    return QStringLiteral(TESTDATA_DIR "/bookmarks/") + name;
}

QStringList menuTexts(frmlänkar& w)
{
    QStringList out;
    for (QAction* a : ui(w).mnumeny->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Reduces the boxes to their kinds in the order they came up, so one comparison checks both the
// order of the dialogs and that no further one appeared.
QList<FakeDialogs::Box::Kind> kinds(const FakeDialogs& d)
{
    QList<FakeDialogs::Box::Kind> out;
    for (const FakeDialogs::Box& b : d.boxes)
        out << b.kind;
    return out;
}

// "Importera bokmärken från webbläsare..." with no browser profile: the window offers
// the bookmark file alone, and Importera opens the file dialog.
void importFile(frmlänkar& w)
{
    // The handler has to be in place before the trigger below: the window is modal, so the trigger
    // does not return until the handler has closed it.
    whenModal<frmbokmarken>(w, [](frmbokmarken& d) {
        QVERIFY(d.profiles().isEmpty());
        // The spy is made before the click because the window may finish during the click itself,
        // and a spy made later would miss that signal.
        QSignalSpy closed(&d, &QDialog::finished);
        d.cmdimportera_Click();
        // Three states are possible after the click. The window has finished, the import is still
        // running with the button disabled, or nothing was started and the button is still
        // enabled. Only the last needs Avbryt.
        if (closed.isEmpty() && d.findChild<QWidget*>(QStringLiteral("cmdimportera"))->isEnabled())
            d.cmdavbryt_Click(); // no file chosen: the window stays until Avbryt
        // The wait is skipped when the signal has already come, since wait() looks for a further
        // emission and would run into its 20 seconds. A failed check leaves this lambda only, not
        // the test that called importFile.
        QVERIFY(!closed.isEmpty() || closed.wait(20000));
    });
    ui(w).mnubookmarkimport->trigger();
}

} // namespace

class BookmarkCommandsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuHoldsTheTwoCommandsAfterTheLinkImport();
    void importFillsTheCurrentFolder();
    // Qt Test pairs this slot with the one of the same name without _data and runs that one once
    // for each row.
    void filesThatGiveNothing_data();
    void filesThatGiveNothing();
    void cancelledDialogsDoNothing();
    void aListThatCannotBeWrittenStopsTheImport();
    void exportedFolderImportsIntoAnEmptyFolderAsItWas();
    void exportToAnUnwritablePlaceIsReported();
};

void BookmarkCommandsTest::menuHoldsTheTwoCommandsAfterTheLinkImport()
{
    // The whole menu is compared, separator included, so a command that is added, renamed or moved
    // has to be entered here too.
    TestProgram p;
    QCOMPARE(menuTexts(p.start()),
             (QStringList{"Säkerhetskopiera listor", "Lägg till hel mapp med filer...",
                          "Hämta länkar från fil...", "Importera bokmärken från webbläsare...",
                          "Exportera listorna till bokmärkesfil...", "Kontrollera länkarna i mappen...", "Hitta dubbletter i mappen...", "-", "Stäng", "Avsluta"}));
}

void BookmarkCommandsTest::importFillsTheCurrentFolder()
{
    TestProgram p;
    // The list already holds the description "Mozilla", which the fixture's loose bookmark also
    // has. That clash is what brings out the "Mozilla (2)" checked below.
    p.write("Länkar/Standard/Standard-lista.ini", TestProgram::listBytes({"Mozilla", "https://x.se/"}));
    frmlänkar& w = p.start();
    p.fakes.dialogs.answerFile(fixture("firefox.html"));
    importFile(w);

    QCOMPARE(kinds(p.fakes.dialogs), (QList{FakeDialogs::Box::OpenFile, FakeDialogs::Box::Message}));
    const FakeDialogs::Box& open = p.fakes.dialogs.boxes[0];
    QCOMPARE(open.title, QStringLiteral("Importera bokmärken från webbläsare"));
    QCOMPARE(open.filter, QStringLiteral("Bokmärkesfiler (*.html *.htm);;Alla filer (*)"));
    const FakeDialogs::Box& done = p.fakes.dialogs.boxes[1];
    // The figures tie in with the files checked below: 1 link goes to the current list and 6 to
    // the new one, which makes 7. The skipped ones add up as 2 + 3 + 1 = 6.
    QCOMPARE(done.text,
             QStringLiteral("Bokmärkena är inlästa!\r\n\r\n"
                            "Tillagda länkar: 7\r\nNya listor: 1\r\nÖverhoppade bokmärken: 6\r\n"
                            " - bokmärkesprogram (javascript:): 2\r\n"
                            " - webbläsarens egna adresser (about:, place:, chrome: ...): 3\r\n"
                            " - utan fullständig adress: 1\r\n\r\n"
                            "Nya superlänkar: 1"));
    // The bookmark's keyword became a superlink, its address in the code page's form.
    QCOMPARE(p.read("superlänk.txt"), QByteArray("msk\r\nhttps://ru.wikipedia.org/wiki/"
                                                  "%D0%9C%D0%BE%D1%81%D0%BA%D0%B2%D0%B0\r\n"));
    QCOMPARE(done.title, kAppTitle);
    QCOMPARE(done.icon, Dialogs::Icon::None);

    // The new list at the top, the current list still selected and shown with the
    // bookmark that stood outside every folder, under a free description.
    QCOMPARE(ui(w).combolista->items(), (QStringList{"Bokmärkesverktygsfältet", "Standard-lista"}));
    QCOMPARE(ui(w).combolista->text(), QStringLiteral("Standard-lista"));
    QCOMPARE(ui(w).List1->items(), (QStringList{"Mozilla", "Mozilla (2)"}));
    // The old pair stays first and unchanged; the imported link is appended after it under the
    // free description.
    QCOMPARE(p.read("Länkar/Standard/Standard-lista.ini"),
             TestProgram::listBytes(
                 {"Mozilla", "https://x.se/", "Mozilla (2)", "https://www.mozilla.org/sv-SE/"}));
    const QByteArray list = p.read("Länkar/Standard/Bokmärkesverktygsfältet.ini");
    QVERIFY(list.startsWith(cp("?????? – ?????????\r\nhttps://ru.wikipedia.org/wiki/%D0%9C")));
    // A link takes two lines, description and address, so 12 line ends are 6 links.
    QCOMPARE(list.count("\r\n"), 12);
}

void BookmarkCommandsTest::filesThatGiveNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    const QString notBookmarks = QStringLiteral("Filen är ingen bokmärkesfil från en webbläsare!");
    QTest::newRow("text") << fixture("notes.txt") << notBookmarks;
    QTest::newRow("web page") << fixture("page.html") << notBookmarks;
    QTest::newRow("empty") << QStringLiteral("empty") << notBookmarks;
    // No row writes this file, so opening it fails and the system's error text is expected instead
    // of the message about the format.
    QTest::newRow("missing") << QStringLiteral("missing.html") << shortErrorText(ENOENT);
}

void BookmarkCommandsTest::filesThatGiveNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    TestProgram p;
    p.write("empty", QByteArray());
    frmlänkar& w = p.start();
    // Read after the start, so that whatever the start itself does to the list is part of the
    // comparison's base.
    const QByteArray before = p.read("Länkar/Standard/Standard-lista.ini");
    // Fixtures are absolute and used as they are; "empty" and "missing.html" are looked up in this
    // test's program folder.
    p.fakes.dialogs.answerFile(QFileInfo(file).isAbsolute() ? file : p.path(file));
    importFile(w);
    QCOMPARE(p.fakes.dialogs.texts().last(), message);
    QCOMPARE(p.fakes.dialogs.boxes.last().icon, Dialogs::Icon::Warning);
    QCOMPARE(ui(w).combolista->items(), QStringList{"Standard-lista"});
    QCOMPARE(p.read("Länkar/Standard/Standard-lista.ini"), before);
}

void BookmarkCommandsTest::cancelledDialogsDoNothing()
{
    TestProgram p;
    frmlänkar& w = p.start();
    p.fakes.dialogs.answerFile(QString());
    importFile(w);
    p.fakes.dialogs.answerFile(QString());
    ui(w).mnubookmarkexport->trigger();
    // One dialog for each command and nothing after it: a cancelled dialog brings neither a
    // message nor an error box.
    QCOMPARE(kinds(p.fakes.dialogs), (QList{FakeDialogs::Box::OpenFile, FakeDialogs::Box::SaveFile}));
    QCOMPARE(p.fakes.dialogs.unexpected, 0);
    QCOMPARE(ui(w).combolista->items(), QStringList{"Standard-lista"});
}

void BookmarkCommandsTest::aListThatCannotBeWrittenStopsTheImport()
{
    // The current list's file turned into a folder after it was shown: the bookmark
    // outside every folder cannot be added, and the import stops there.
    TestProgram p;
    frmlänkar& w = p.start();
    // The file has to go first, since a folder cannot be made while a file holds the same name.
    QVERIFY(QFile::remove(p.path("Länkar/Standard/Standard-lista.ini")));
    QVERIFY(QDir().mkpath(p.path("Länkar/Standard/Standard-lista.ini")));
    p.fakes.dialogs.answerFile(fixture("firefox.html"));
    importFile(w);
    QCOMPARE(p.fakes.dialogs.texts().last(), shortErrorText(EISDIR));
    QCOMPARE(ui(w).combolista->items(), QStringList{"Standard-lista"});
    // The fixture's bookmark folder would have become this list, so its absence shows that the
    // failed import left no part of itself behind.
    QVERIFY(!p.exists("Länkar/Standard/Bokmärkesverktygsfältet.ini"));
}

void BookmarkCommandsTest::exportedFolderImportsIntoAnEmptyFolderAsItWas()
{
    TestProgram p;
    // The entries are picked to be hard to carry through HTML: markup characters and quotes, a
    // leading blank, an address without a scheme, a Windows path, and letters outside ASCII. Each
    // has to come back byte for byte.
    const QByteArray jobb = TestProgram::listBytes(
        {"Tom & Jerry's \"<sida>\"", "https://a.se/?x=1&y=2", " blanksteg först", "www.b.se", "Rapport",
         "C:\\Mina dokument\\rapport.doc", "Räksmörgås €", "http://www.räksmörgås.se/å"});
    const QByteArray resor = TestProgram::listBytes({"SJ", "https://sj.se/"});
    p.write("Länkar/Arbete/Jobb.ini", jobb);
    p.write("Länkar/Arbete/Resor.ini", resor);
    frmlänkar& w = p.start();
    const QString file = p.path("export/Arbete.html");
    // The export does not create missing folders, as exportToAnUnwritablePlaceIsReported shows, so
    // the target folder is made here.
    QVERIFY(QDir().mkpath(p.path("export")));
    p.fakes.dialogs.answerFile(file);
    ui(w).mnubookmarkexport->trigger();
    const FakeDialogs::Box& save = p.fakes.dialogs.boxes[0];
    QCOMPARE(save.kind, FakeDialogs::Box::SaveFile);
    QCOMPARE(save.title, QStringLiteral("Exportera listorna till bokmärkesfil"));
    // The suggested file name comes from the current folder, Arbete, which is the one folder
    // written before the start.
    QCOMPARE(save.defaultText, QStringLiteral("Arbete.html"));
    // Jobb has 4 pairs of lines and Resor 1, hence 5 links in 2 lists.
    QCOMPARE(p.fakes.dialogs.texts().last(),
             QStringLiteral("Listorna är exporterade!\r\n\r\nListor: 2\r\nLänkar: 5"));
    QVERIFY(p.read("export/Arbete.html").startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>"));

    ui(w).cmdmappar->click(); // the folder section open
    p.fakes.dialogs.answerInput(QStringLiteral("Tom"));
    ui(w).cmdnymapp->click();
    // The new folder has become the current one, so the import below fills Tom and leaves Arbete
    // alone.
    QCOMPARE(ui(w).combomapplista->text(), QStringLiteral("Tom"));
    p.fakes.dialogs.answerFile(file);
    importFile(w);
    QCOMPARE(p.fakes.dialogs.unexpected, 0);
    QCOMPARE(ui(w).combolista->items(), (QStringList{"Jobb", "Resor", "Standard-lista"}));
    QCOMPARE(p.read("Länkar/Tom/Jobb.ini"), jobb);
    QCOMPARE(p.read("Länkar/Tom/Resor.ini"), resor);
    // The new folder's own standard list stays empty: the imported links went into lists named as
    // in the export.
    QCOMPARE(p.read("Länkar/Tom/Standard-lista.ini"), QByteArray());
}

void BookmarkCommandsTest::exportToAnUnwritablePlaceIsReported()
{
    TestProgram p;
    frmlänkar& w = p.start();
    p.fakes.dialogs.answerFile(p.path("saknas/bokmärken.html"));
    ui(w).mnubookmarkexport->trigger();
    QCOMPARE(p.fakes.dialogs.texts().last(), shortErrorText(ENOENT));
    // The export must not create the folder on its way to the error.
    QVERIFY(!p.exists("saknas"));
}

// The tests use widgets, so they need the QApplication that this macro creates.
QTEST_MAIN(BookmarkCommandsTest)
#include "tst_bookmarks.moc"

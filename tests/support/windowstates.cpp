/*
 * Builds the window states on a WindowSession. The session's constructor writes the fixture files
 * and starts the main window; a state's function then normally shows that window through
 * mainShown, opens a further window through dialog or box, and leaves in the session which window
 * to look at and which overlaps, fonts and data texts are by design. Windows are shown without a
 * modal loop, so a state can fill in fields or click buttons after opening one. Nothing a state
 * does is undone: the lists of exceptions grow and list files may be rewritten, so a second state
 * on the same session starts from what the first left.
 */
#include "support/windowstates.h"

#include "platform/dialogs.h"
#include "support/controls.h"
#include "windows/frmabout.h"
#include "windows/frmbokmarken.h"
#include "windows/frmdubbletter.h"
#include "windows/frmkontrollera.h"
#include "windows/frmfilmapp.h"
#include "windows/frmredigera.h"
#include "windows/frmsok.h"
#include "windows/frmuppdatera.h"

#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QtTest>

namespace {

// Description and address alternate, so these twenty strings are ten entries. mainShown looks up
// "Rapport" by its text and the search state looks for "väder", so both must stay in here. The one
// very long description is wider than the list on purpose.
const QStringList kNyheter{
    "Dagens Nyheter",
    "http://www.dn.se/",
    "Svenska Dagbladet",
    "http://www.svd.se/",
    "SMHI – väder i Göteborg",
    "http://www.smhi.se/vader/goteborg.html",
    "Sveriges Radio, P1",
    "http://sverigesradio.se/p1/",
    "Länkar om länkar: en mycket lång beskrivning som inte får plats i listan",
    "http://www.exempel.se/lang/sida.html",
    "Kalkyl 2005",
    "C:\\Dokument\\kalkyl.xls",
    "Rapport",
    "C:\\Dokument\\rapport.doc",
    "Post",
    "mailto:anna@exempel.se",
    "Åre – fjällrapporten",
    "http://www.are.se/",
    "Öppettider biblioteket",
    "http://bibliotek.exempel.se/oppettider.html",
};

// Must run before the main window is started, since loading reads this folder. An empty QByteArray
// makes a list file with no entries.
void writeProgramFolder(TestProgram& p)
{
    p.write("Länkar/Arbete/Nyheter.ini", TestProgram::listBytes(kNyheter));
    // The same document also stands in kNyheter, so two lists of the folder "Arbete" share an
    // address before duplicates adds a third.
    p.write("Länkar/Arbete/Dokument.ini", TestProgram::listBytes({"Rapport", "C:\\Dokument\\rapport.doc"}));
    p.write("Länkar/Arbete/Verktyg.ini", QByteArray());
    p.write("Länkar/Hem/Familj.ini", QByteArray());
    p.write("Länkar/Resor/Tåg.ini", QByteArray());
    p.write("superlänk.txt", TestProgram::listBytes({"dn", "http://www.dn.se/"}));
}

// The files are empty; the browse controls need their names only. Each one's folder is made first,
// because opening a QFile for writing does not create missing folders.
void writeDisk(const QString& root)
{
    for (const char* file : {"Anteckningar.txt", "Bokmärken.html", "Rapport 2005.doc", "bilder/semester.jpg",
                             "musik/låt.mp3", "program/verktyg.exe"}) {
        const QString path = root + QLatin1Char('/') + QString::fromUtf8(file);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
    }
}

// The main window shown, with the list "Nyheter" and its entry "Rapport" selected.
frmlänkar& mainShown(WindowSession& s)
{
    // The list is chosen before its entry is looked up. Both are found by text, and indexOf gives
    // -1 for a text that is not there, so renaming either in the fixture would pass -1 instead of
    // a row.
    frmlänkar& w = *s.main;
    ui(w).combolista->setListIndex(ui(w).combolista->items().indexOf(QStringLiteral("Nyheter")));
    ui(w).List1->setListIndex(ui(w).List1->items().indexOf(QStringLiteral("Rapport")));
    w.show();
    // show() returns before the window is on the screen, so its exposure is awaited. A timeout
    // only warns, and the state is opened anyway.
    if (!QTest::qWaitForWindowExposed(&w))
        qWarning("main window not exposed");
    // The folder section lies under the list of lists until it is opened.
    for (QWidget* covered :
         {static_cast<QWidget*>(ui(w).cmdnymapp), static_cast<QWidget*>(ui(w).cmdtabortmapp),
          static_cast<QWidget*>(ui(w).cmdändranamnmapp), static_cast<QWidget*>(ui(w).combomapplista)})
        s.layoutOverlaps(ui(w).combolista, covered);
    // A state that opens a dialog afterwards replaces this with the dialog.
    s.window = &w;
    return w;
}

// Mode 1 shows the panel with the folder option chosen; any other value shows it with a file
// selected.
void browsePanel(WindowSession& s, int mode)
{
    frmlänkar& w = mainShown(s);
    ui(w).Command2->click();
    // The panel lies over everything else of the window.
    for (QObject* o : w.centralWidget()->children())
        if (auto* other = qobject_cast<QWidget*>(o); other && other != ui(w).frame_bläddra)
            s.layoutOverlaps(ui(w).frame_bläddra, other);
    if (mode == 1) {
        // setChecked alone does not emit clicked, so click() follows to send that signal too.
        ui(w).optfilmapp[1]->setChecked(true);
        ui(w).optfilmapp[1]->click();
    } else {
        // The name is one that writeDisk puts directly in the root of the disk folder, which the
        // session's constructor makes the current folder.
        ui(w).File1->setListIndex(ui(w).File1->items().indexOf(QStringLiteral("Rapport 2005.doc")));
    }
    s.dataLabels.append(ui(w).lblfilmapp);
}

// The main window is shown first, because the place of a menu title is known only once the menu
// bar is laid out. The drop-down is put at the title's lower left corner, turned into screen
// coordinates.
void menu(WindowSession& s, QMenu* m)
{
    frmlänkar& w = mainShown(s);
    const QRect item = w.menuBar()->actionGeometry(m->menuAction());
    w.menuBar()->setActiveAction(m->menuAction());
    // popup() returns at once, where exec() would block until the menu is closed.
    m->popup(w.menuBar()->mapToGlobal(item.bottomLeft()));
    if (!QTest::qWaitForWindowExposed(m))
        qWarning("menu not exposed");
    // The session only points at the menu, which belongs to the main window; the destructor closes
    // it but does not delete it.
    s.menu = m;
}

// Shows d and makes it the window of the state. The session takes ownership, so d must come from
// new or from release() and must not be deleted by the caller. The reference returned has the
// window's own type, so that ui() can find its controls, and it holds as long as the session does.
template <typename Window> Window& dialog(WindowSession& s, Window* d)
{
    s.windows.emplace_back(d);
    d->show();
    if (!QTest::qWaitForWindowExposed(d))
        qWarning("window not exposed");
    s.window = d;
    return *d;
}

// Opens the window on the session's disk folder. The label's text is data here, so it is left out
// of the check for fit.
frmfilmapp& chooseFolder(WindowSession& s, frmfilmapp::Mode mode)
{
    auto& f = dialog(s, new frmfilmapp(*s.main, mode));
    ui(f).Dir1->setPath(s.disk.path());
    s.dataLabels.append(ui(f).lblinfo);
    return f;
}

// With mainVisible false the main window stays hidden, though it is still passed to the box, and
// the box is noted as centred on the screen. Dialogs::Answer::No is passed for each box, also for
// one with only an OK button.
void box(WindowSession& s, bool mainVisible, const QString& text, const QString& title, Dialogs::Icon icon,
         Dialogs::Buttons buttons = Dialogs::Buttons::Ok)
{
    if (mainVisible)
        mainShown(s);
    auto& b = dialog(
        s, QtDialogs::makeMessageBox(s.main, text, title, icon, buttons, Dialogs::Answer::No).release());
    if (!mainVisible)
        s.centredOnScreen.append(&b);
}

// The link check over the folder "Arbete", its web links on a loopback server that
// answers each way a page can, with a path that exists, one that does not and a mailto:.
void linkCheck(WindowSession& s)
{
    // This must come before the list is rewritten below: mainShown selects the entry "Rapport",
    // which the new content does not have.
    mainShown(s);
    // The server starts before the list is written, as its address is part of the entries. The
    // session holds it, so it goes on answering after this function returns.
    s.server = std::make_unique<LoopbackHttpServer>();
    s.server->setMode(LoopbackHttpServer::Mode::Paths);
    const QString web = s.server->base();
    // Seven web addresses come first, six on the server and one with an unknown host. Then follow
    // Anteckningar.txt, which writeDisk makes, and kalkyl.xls, which it does not, and last the
    // mailto: address.
    s.program.write("Länkar/Arbete/Nyheter.ini",
                    TestProgram::listBytes({"Dagens Nyheter", web + "/ok", "Svenska Dagbladet", web + "/r301/2",
                                            "SMHI – väder i Göteborg", web + "/404", "Sveriges Radio, P1", web + "/500",
                                            "Åre – fjällrapporten", web + "/410", "Länkar om länkar", web + "/hang",
                                            "Öppettider biblioteket", unknownHostAddress(),
                                            "Anteckningar", s.disk.path() + "/Anteckningar.txt", "Kalkyl 2005",
                                            s.disk.path() + "/kalkyl.xls", "Post", "mailto:anna@exempel.se"}));
    // Set before the window is made, so that its check uses the short limit. With 1500 ms the
    // address /hang is given up well inside the 10 seconds allowed below for the whole check.
    s.main->linkProberFactory = [] {
        QtLinkProber::Limits limits;
        limits.timeoutMs = 1500;
        return std::make_unique<QtLinkProber>(QStringLiteral("Lomvirexta"), limits);
    };
    auto& d = dialog(s, new frmkontrollera(*s.main, s.main->model().currentFolderPath(), QStringLiteral("Arbete")));
    d.Form_Load();
    // The wait runs the event loop, which lets the check go on. After 10 seconds it warns and the
    // window is shown as far as the check has come.
    if (!QTest::qWaitFor([&d] { return !d.running(); }, 10000))
        qWarning("link check did not end");
    for (const char* name : {"lblmapp", "lbltid", "lblstatus"})
        s.dataLabels.append(control<QLabel>(d, name));
}

void duplicates(WindowSession& s)
{
    mainShown(s);
    s.program.write("Länkar/Arbete/Verktyg.ini",
                    TestProgram::listBytes({"DN", "https://dn.se", "SvD startsida", "http://WWW.SVD.SE:80",
                                            "Rapport (kopia)", "C:\\Dokument\\rapport.doc"}));
    auto& d = dialog(s, new frmdubbletter(*s.main, s.main->model().currentFolderPath(), QStringLiteral("Arbete")));
    d.Form_Load();
    if (!QTest::qWaitFor([&d] { return !d.scanning(); }, 10000))
        qWarning("duplicate scan did not end");
    // Lets events still waiting when the scan ends be handled before the state is taken as ready.
    QTest::qWait(50);
    for (const char* name : {"lblmapp", "lblstatus"})
        s.dataLabels.append(control<QLabel>(d, name));
}

// "Importera bokmärken" over a home folder of its own: with the Firefox and Chromium
// profiles of the fixtures, or with none.
void bookmarkImport(WindowSession& s, bool browsers)
{
    // Stands in for the main window as host of the import. It is a child of the main window, which
    // deletes it and with it the temporary home folder, so it outlives the import window that
    // refers to it. Choosing a file gives an empty path and showing a result does nothing, so
    // neither opens a further window.
    struct Host : QObject, BookmarkImportHost {
        explicit Host(frmlänkar& w) : QObject(&w), w(w) { }
        LinkModel& model() override { return w.model(); }
        QString homeFolder() const override { return home.path(); }
        QString chooseBookmarkFile(QWidget*) override { return {}; }
        void showBookmarkImport(const bookmarks::BrowserImportOutcome&) override { }
        frmlänkar& w;
        QTemporaryDir home;
    };
    frmlänkar& w = mainShown(s);
    auto* host = new Host(w);
    if (browsers) {
        const QString data = QStringLiteral(TESTDATA_DIR "/browsers/");
        const QString ff = host->home.filePath(QStringLiteral(".mozilla/firefox"));
        const QString cr = host->home.filePath(QStringLiteral(".config/chromium"));
        // The profile folders are made first, since QFile::copy does not create them.
        QDir().mkpath(ff + QStringLiteral("/p.default-esr"));
        QDir().mkpath(cr + QStringLiteral("/Default"));
        QFile::copy(data + QStringLiteral("firefox/places.sqlite"), ff + QStringLiteral("/p.default-esr/places.sqlite"));
        // Path is relative to the folder of this file because IsRelative is 1, so it names the
        // p.default-esr folder made above.
        QFile ini(ff + QStringLiteral("/profiles.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Profile0]\nName=default-esr\nIsRelative=1\nPath=p.default-esr\nDefault=1\n");
        QFile::copy(data + QStringLiteral("chromium/Local State"), cr + QStringLiteral("/Local State"));
        QFile::copy(data + QStringLiteral("chromium/Bookmarks"), cr + QStringLiteral("/Default/Bookmarks"));
    }
    dialog(s, new frmbokmarken(*host, &w));
}

} // namespace

// The order matters: the program folder is complete before start() loads the main window from it,
// and the disk folder is filled before the drive control is pointed at it.
WindowSession::WindowSession()
{
    writeProgramFolder(program);
    writeDisk(disk.path());
    // This changes the current folder of the whole process, not just of this session.
    QDir::setCurrent(disk.path());
    // The program's own web site on the About window's button; nothing is fetched.
    main = &program.start(QStringLiteral(LOMVIREXTA_WEBSITE));
    // The path is made canonical first, because the temporary folder may be reached through a
    // symbolic link.
    ui(*main).Drive1->setDrive(ui(*main).Drive1->driveOf(QFileInfo(disk.path()).canonicalFilePath()));
}

// The opened windows are deleted while the main window still lives. One that is its child then
// leaves the list of children; were the main window deleted first, it would delete that child and
// the session would delete it again.
WindowSession::~WindowSession()
{
    if (menu)
        menu->close();
    windows.clear();
}

// The list is built on the first call and the same one is returned after that. Building it opens
// nothing; a window appears when a state's open is called with a session.
const QList<WindowState>& windowStates()
{
    static const QList<WindowState> states{
        {"main-window", [](WindowSession& s) { mainShown(s); }},
        {"main-window-folders", [](WindowSession& s) { ui(mainShown(s)).cmdmappar->click(); }},
        {"main-window-menu", [](WindowSession& s) { menu(s, ui(*s.main).mnuborttaget); }},
        {"main-window-edit-menu", [](WindowSession& s) { menu(s, ui(*s.main).mnuredigera); }},
        {"browse-panel-file", [](WindowSession& s) { browsePanel(s, 0); }},
        {"browse-panel-folder", [](WindowSession& s) { browsePanel(s, 1); }},
        {"edit-window",
         [](WindowSession& s) {
             mainShown(s);
             auto& d = dialog(s, new frmredigera(s.main, s.main->services().dialogs, {}));
             // The fields are filled by hand with the entry that mainShown selects in the main
             // window.
             ui(d).txtbeskrivning->setText(QStringLiteral("Rapport"));
             ui(d).txtlänk->setText(QStringLiteral("C:\\Dokument\\rapport.doc"));
         }},
        {"search-window",
         [](WindowSession& s) {
             mainShown(s);
             auto& d = dialog(s, new frmsök(s.main, s.main->model(), *s.main));
             d.Form_Load();
             // The word stands in the description "SMHI – väder i Göteborg".
             ui(d).txtsök->setText(QStringLiteral("väder"));
             ui(d).cmdsök[0]->click();
             s.dataLabels.append(ui(d).lblinfo);
         }},
        {"choose-folder-window", [](WindowSession& s) { chooseFolder(s, frmfilmapp::Mode::Folder); }},
        {"choose-folder-window-links",
         [](WindowSession& s) {
             frmfilmapp& f = chooseFolder(s, frmfilmapp::Mode::Links);
             ui(f).File1->setListIndex(ui(f).File1->items().indexOf(QStringLiteral("Bokmärken.html")));
             // The text is set directly; no transfer is run.
             ui(f).lblinfo->setText(QStringLiteral("Överför länkar till listan..."));
         }},
        {"update-window", [](WindowSession& s) { dialog(s, new frmuppdatera(*s.main)); }},
        {"update-window-newer",
         [](WindowSession& s) {
             // The answer is put in the fake downloader before the click that asks for it, under
             // the address built from the same webSite() that the main window has.
             s.program.fakes.downloader.files.insert(
                 s.main->webSite() + QStringLiteral("/program/lomvirexta_version.txt"), "180\r\n");
             auto& d = dialog(s, new frmuppdatera(*s.main));
             ui(d).cmdsökuppdatering->click();
         }},
        {"about-window",
         [](WindowSession& s) {
             auto& d = dialog(s, new frmabout(s.main, s.main->services().shell, s.main->webSite()));
             s.ownFont.append(ui(d).Label1);
             s.layoutOverlaps(ui(d).Image1, ui(d).Image2); // the logo over its glow
         }},
        {"about-window-gratis",
         [](WindowSession& s) {
             auto& d = dialog(s, new frmabout(s.main, s.main->services().shell, s.main->webSite()));
             // Sends a real press and release to the control, after dialog has shown it.
             QTest::mouseClick(ui(d).Label5, Qt::LeftButton);
             s.ownFont.append(ui(d).Label1);
             s.layoutOverlaps(ui(d).Image1, ui(d).Image2);
         }},
        {"message-box",
         [](WindowSession& s) {
             box(s, true, QStringLiteral("Du måste fylla i en länk/genväg!"), kAppTitle,
                 Dialogs::Icon::Warning);
         }},
        {"message-box-klar",
         [](WindowSession& s) { box(s, true, QStringLiteral("klar"), kAppTitle, Dialogs::Icon::None); }},
        {"question-box",
         [](WindowSession& s) {
             box(s, true, QStringLiteral("Vill du radera alla borttagna länkar/genvägar?"),
                 QStringLiteral("Radera borttagna länkar/genvägar?"), Dialogs::Icon::Question,
                 Dialogs::Buttons::YesNo);
         }},
        {"input-box",
         [](WindowSession& s) {
             mainShown(s);
             auto& d =
                 dialog(s,
                        QtDialogs::makeInputBox(s.main, QStringLiteral("Skriv in namnet på den nya listan"),
                                                QStringLiteral("Ny lista"), QString())
                            .release());
             // The box is made with an empty text, and the name is put in afterwards as if typed.
             d.setTextValue(QStringLiteral("Resor"));
         }},
        {"bookmark-import-window", [](WindowSession& s) { bookmarkImport(s, true); }},
        {"bookmark-import-window-no-browser", [](WindowSession& s) { bookmarkImport(s, false); }},
        {"link-check-window", linkCheck},
        {"duplicates-window", duplicates},
        {"first-start-message",
         [](WindowSession& s) {
             // This state passes false, so the box appears with no main window behind it.
             box(s, false,
                 QStringLiteral("Programmet är ombyggt en smula, och du kan numera använda flera mappar att "
                                "spara dina länkfiler i. I och med detta har också dina befintliga länkfiler "
                                "flyttats till undermappen \\Länkar\\Standard."),
                 kAppTitle, Dialogs::Icon::Information);
         }},
    };
    return states;
}

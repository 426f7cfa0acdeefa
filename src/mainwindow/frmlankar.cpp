/*
 * Builds the main window and connects it to its handlers: the constructor makes the controls, the
 * browse panel and the menus, then wires their events, names them and sets the tab order. The list
 * boxes are given pointers to the model's own lists, which is how window and model share their
 * state. The order of the building steps matters, since the browse panel needs the central widget
 * that buildControls makes, and the wiring uses pointers set by the three build methods. The
 * remaining methods show messages, exchange fields and selection with the search, and pass window
 * events on to the form's handlers.
 */
#include "mainwindow/frmlankar.h"
#include "messages/errorforms.h"
#include "widgets/button.h"
#include "windows/frmsok.h"

#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QWindowStateChangeEvent>

#include <type_traits>

namespace {

// Adds one entry to a menu. With the window context the shortcut works whichever control of this
// window has the focus, but not while another window is active.
QAction* item(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* a = menu->addAction(caption);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    return a;
}

} // namespace

// The model is complete before the body runs, which buildControls relies on when it takes the
// addresses of the model's lists.
frmlänkar::frmlänkar(const QString& programFolder, Services services, const QString& webSite, QWidget* parent)
    : QMainWindow(parent), model_(programFolder), services_(services), webSite_(webSite)
{
    // The default way to run a dialog: exec() returns only when the dialog is closed. A
    // replacement has to leave the dialog finished when it returns if callers are to read its
    // result.
    runModal = [](QDialog& d) { d.exec(); };
    homeFolder = QDir::homePath();
    setWindowTitle(QStringLiteral("Lomvirexta - Länkar & Genvägar"));
    // This replaces the default flags instead of adding to them, so a title bar button that is not
    // named here is not asked for; maximising is left out.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(QIcon(QStringLiteral(":/lomvirexta.png")));
    setFont(programFont());
    buildControls();
    buildBrowsePanel();
    buildMenus();
    wireEvents();
    nameControls();
    setTabOrders();
    // Client area 8040 x 5790 twips under the menu bar; not resizable.
    const QSize client(twips(8040), twips(5790));
    // At 96 pixels an inch one pixel is 15 twips, which makes the client area 536 x 386 pixels.
    centralWidget()->setFixedSize(client);
    // The menu bar takes its height from the window and not from the client area, so its height is
    // added. The size hint depends on the entries, which is why this comes after buildMenus.
    setFixedSize(client.width(), client.height() + menuBar()->sizeHint().height());
}

frmlänkar::~frmlänkar()
{
    // Deleting the search window in the body means that it goes while the model and the other
    // members still exist; they are destroyed only after the body has run.
    if (sökfönster)
        delete sökfönster.data();
}

// One line or two per control, in the order of the window's layout table; long, but
// read as that table is read, and split it would only scatter the layout.
void frmlänkar::buildControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);
    // The ordinary controls sit on this layer and not directly on the central widget, so that
    // disabling the one layer locks them all while the browse panel is open.
    page_ = new QWidget(central);
    page_->setGeometry(0, 0, twips(8040), twips(5790));
    QWidget* c = page_;

    cmdnylista = commandButton(c, QStringLiteral("Ny lista"), twipsRect(120, 240, 1815, 335));
    cmdtabortlista = commandButton(c, QStringLiteral("Ta bort"), twipsRect(120, 600, 735, 335));
    cmdändranamn = commandButton(c, QStringLiteral("Ändra namn"), twipsRect(900, 600, 1030, 335));

    // The folder controls lie under the lower part of the list of lists.
    cmdnymapp = commandButton(c, QStringLiteral("Ny mapp"), twipsRect(120, 3000, 1815, 335));
    cmdtabortmapp = commandButton(c, QStringLiteral("Ta bort"), twipsRect(120, 3360, 735, 335));
    cmdändranamnmapp = commandButton(c, QStringLiteral("Ändra namn"), twipsRect(900, 3360, 1030, 335));
    // The list box gets a pointer to the model's folder list, so no rows are filled in here.
    combomapplista = new ListBox(&model_.folders(), c);
    combomapplista->setGeometry(twipsRect(120, 3690, 1815, 1815));
    // The casts give the braces one element type; without them the differing pointer types would
    // not compile as one list.
    for (QWidget* w : {static_cast<QWidget*>(cmdnymapp), static_cast<QWidget*>(cmdtabortmapp),
                       static_cast<QWidget*>(cmdändranamnmapp), static_cast<QWidget*>(combomapplista)})
        w->setEnabled(false);

    combolista = new ListBox(&model_.lists(), c);
    combolista->setGeometry(twipsRect(120, 960, 1815, 2010));
    // The list of lists has to lie on top wherever it reaches over the folder controls. With the
    // sizes given here it ends at 960 + 2010 = 2970 twips, just above the first of them at 3000;
    // made taller, it covers them.
    combolista->raise();

    cmdmappar = commandButton(c, QStringLiteral("+"), twipsRect(120, 5520, 255, 255));
    cmdmappar->setToolTip(QStringLiteral("Visa/dölj mappar"));

    const QString copyTip = QStringLiteral("Klicka för att kopiera fält till klippboken");
    Label1 = new ClickLabel(QStringLiteral("Beskrivning:"), c);
    Label1->setGeometry(twipsRect(2040, 240, 975, 255));
    Label1->setToolTip(copyTip);
    Label2 = new ClickLabel(QStringLiteral("Länk/genväg:"), c);
    Label2->setGeometry(twipsRect(2040, 600, 1095, 255));
    Label2->setToolTip(copyTip);

    txtbeskrivning = new TextBox(c);
    txtbeskrivning->setGeometry(twipsRect(3120, 240, 3735, 285));
    txtlänk = new TextBox(c);
    txtlänk->setGeometry(twipsRect(3120, 600, 3375, 285));

    // The link field ends at 3120 + 3375 = 6495 twips and this button starts at 6480, so they
    // overlap by 15 twips. The button is made later and therefore lies on top.
    Command2 = commandButton(c, QString(), twipsRect(6480, 570, 375, 335));
    Command2->setToolTip(QStringLiteral("Bläddra"));
    Command2->setIcon(QIcon(QStringLiteral(":/browse.png")));

    List1 = new ListBox(&model_.entries(), c);
    List1->setGeometry(twipsRect(1920, 960, 4935, 4545));

    Label5 = new QLabel(QStringLiteral("Superlänk:"), c);
    Label5->setGeometry(twipsRect(1920, 5520, 855, 255));
    txtsuperlänk = new TextBox(c);
    txtsuperlänk->setGeometry(twipsRect(2760, 5500, 1935, 285));
    cmdsuperlänk = commandButton(c, QStringLiteral("..."), twipsRect(4720, 5520, 375, 255));
    cmdsuperlänk->setToolTip(QStringLiteral("Editera superlänkar"));

    Command1 = commandButton(c, QStringLiteral("Töm fält"), twipsRect(6960, 120, 975, 375));
    cmdläggtill = commandButton(c, QStringLiteral("Lägg till"), twipsRect(6960, 600, 975, 375));
    cmdredigera = commandButton(c, QStringLiteral("Redigera"), twipsRect(6960, 1080, 975, 375));
    cmdtabort = commandButton(c, QStringLiteral("Ta bort!"), twipsRect(6960, 1680, 975, 375));
    cmdöppna = commandButton(c, QStringLiteral("Öppna"), twipsRect(6960, 2280, 975, 375), true);
    chkklippbok = new WrapCheckBox(QStringLiteral("Känn av klippbordet"), c);
    // Laid out 1215 twips wide, the box would reach past the window's right edge and
    // lose the end of its caption there; it ends at the edge and starts a step left of
    // the buttons, so that "klippbordet" shows whole on its own line.
    chkklippbok->setGeometry(twipsRect(6930, 2880, 8040 - 6930, 495));
    cmdavsluta = commandButton(c, QStringLiteral("Avsluta"), twipsRect(6960, 4200, 975, 375), true);
    cmdhelp = commandButton(c, QStringLiteral("Hjälp"), twipsRect(6960, 4680, 975, 375));
    Command6 = commandButton(c, QStringLiteral("Om ..."), twipsRect(6960, 5160, 975, 375));

    // Hidden controls: tools and holders of state.
    cmdstäng = commandButton(c, QStringLiteral("Minimera"), twipsRect(6960, 3720, 975, 375), true);
    cmdstäng->hide();
    cmdedit = commandButton(c, QStringLiteral("visa/öppna länk"), twipsRect(5280, 0, 1575, 255));
    cmdedit->hide();
    // Both timers are made stopped and do not tick until they are started.
    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
}

void frmlänkar::buildBrowsePanel()
{
    // The parent is the central widget and not page_, because showBrowsePanel disables page_ and
    // would otherwise disable the panel with it.
    frame_bläddra = new QFrame(centralWidget());
    // This position, mostly past the window's right edge, is only a starting value;
    // showBrowsePanel moves the panel to the top left corner before showing it.
    frame_bläddra->setGeometry(twipsRect(7680, 0, 8055, 5775));
    // A child widget does not paint a background by default, and the controls of the page would
    // show through between those of the panel.
    frame_bläddra->setAutoFillBackground(true);
    frame_bläddra->hide();
    QFrame* f = frame_bläddra;

    Drive1 = new DriveList(f);
    Drive1->setGeometry(twipsRect(120, 240, 5295, 315));
    Dir1 = new DirList(f);
    // The folder list finds the root of a folder through the drive list. Drive1 is looked up when
    // the function is called, so it must exist before the first call.
    Dir1->rootOf = [this](const QString& folder) { return Drive1->driveFor(folder); };
    Dir1->setGeometry(twipsRect(120, 600, 5295, 1665));
    File1 = new FileList(f);
    File1->setGeometry(twipsRect(120, 2280, 5295, 3015));
    Command3 = commandButton(f, QStringLiteral("OK"), twipsRect(5520, 240, 975, 375));
    Command4 = commandButton(f, QStringLiteral("Avbryt"), twipsRect(5520, 720, 975, 375));
    // Radio buttons with the same parent exclude each other, so the two choices need no button
    // group. Moving one of them into another frame would let both be checked.
    optfilmapp[0] = new QRadioButton(QStringLiteral("Hämta fil"), f);
    optfilmapp[0]->setGeometry(twipsRect(5520, 1440, 2175, 255));
    optfilmapp[0]->setChecked(true);
    optfilmapp[1] = new QRadioButton(QStringLiteral("Hämta mapp"), f);
    optfilmapp[1]->setGeometry(twipsRect(5520, 1680, 1575, 255));
    Framemapp = new QFrame(f);
    Framemapp->setGeometry(twipsRect(5520, 2160, 2295, 1215));
    // A frame without caption still shows its thin etched edge.
    Framemapp->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // The frame spans 2160 to 3375 twips from the top and the button "Provkör fil" 2280 to 3015,
    // both starting 5520 from the left. They share one place, so the frame is hidden at the start,
    // when "Hämta fil" is the checked choice.
    Framemapp->hide();
    Label4 = new QLabel(QStringLiteral("Dubbelklicka på en mapp för att välja den."), Framemapp);
    Label4->setGeometry(twipsRect(120, 240, 2055, 735));
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdprovkörfil = commandButton(f, QStringLiteral("Provkör fil"), twipsRect(5520, 2280, 975, 735));
    lblnamn = new QLabel(QStringLiteral("Vald fil:"), f);
    lblnamn->setGeometry(twipsRect(120, 5400, 855, 255));
    lblfilmapp = new QLabel(f);
    lblfilmapp->setGeometry(twipsRect(960, 5400, 6855, 255));
    setSingleBorder(lblfilmapp);
}

void frmlänkar::setTabOrders()
{
    // The folder controls lie below the list of lists; while they are covered they are
    // disabled, and Tab passes them by.
    QList<QWidget*> order;
    // Called for each row of the control table. A type that is no widget, such as a menu action or
    // a timer, adds nothing; a single control adds one place and an array one for each element.
    // Rows that are not tab stops add a null pointer, which is removed before the order is set.
    auto add = [&order]<typename Type, typename Slot>(const Slot& slot, bool tab) {
        if constexpr (std::is_base_of_v<QWidget, Type>) {
            if constexpr (std::is_pointer_v<Slot>)
                order.append(tab ? slot : nullptr);
            else
                for (Type* one : slot)
                    order.append(tab ? one : nullptr);
        }
    };
// The type has to be given explicitly, since the lambda's parameters do not let the compiler
// deduce it. The count is not used: the lambda walks an array whole.
#define LOMVIREXTA_TAB(Type, name, count, tab) add.operator()<Type>(name, tab);
    FRMLANKAR_CONTROLS(LOMVIREXTA_TAB)
#undef LOMVIREXTA_TAB
    order.removeAll(nullptr);
    // Qt links the tab order pair by pair, so the pairs must run from the front: three controls
    // give first and second, then second and third. Starting at 1 makes a list of none or one do
    // nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmlänkar::showBrowsePanel(bool open)
{
    // Disabling the page keeps clicks, Tab and typing away from the covered controls. Hiding them
    // would not be needed, as the panel is drawn over them.
    page_->setEnabled(!open);
    if (open) {
        // Laid out 15 twips shorter than the client area, the panel would leave the
        // edge of a covered field showing below it.
        frame_bläddra->setGeometry(
            QRect(QPoint(0, 0), frame_bläddra->size().expandedTo(centralWidget()->size())));
        frame_bläddra->show();
        frame_bläddra->raise();
        // The focus moves only when it is outside the panel, so a repeated call while the panel is
        // open leaves the user's place alone. If no widget has the focus, the drive list gets it.
        if (!frame_bläddra->isAncestorOf(focusWidget()))
            Drive1->setFocus();
    } else {
        frame_bläddra->hide();
        // This works only because the page was enabled again at the top of the method; a disabled
        // field does not accept the focus.
        txtlänk->setFocus();
    }
}

void frmlänkar::buildMenus()
{
    QMenuBar* bar = menuBar();
    mnumeny = bar->addMenu(QStringLiteral("Meny"));
    mnubackup = item(mnumeny, QStringLiteral("Säkerhetskopiera listor"));
    // The entry is kept out of the menu, but the action exists and wireWindowEvents connects it
    // like the others.
    mnubackup->setVisible(false);
    mnufilmapp = item(mnumeny, QStringLiteral("Lägg till hel mapp med filer..."));
    mnuimport_fil = item(mnumeny, QStringLiteral("Hämta länkar från fil..."));
    mnubookmarkimport = item(mnumeny, QStringLiteral("Importera bokmärken från webbläsare..."));
    mnubookmarkexport = item(mnumeny, QStringLiteral("Exportera listorna till bokmärkesfil..."));
    mnukontrollera = item(mnumeny, QStringLiteral("Kontrollera länkarna i mappen..."));
    mnudubbletter = item(mnumeny, QStringLiteral("Hitta dubbletter i mappen..."));
    mnulinje1 = mnumeny->addSeparator();
    mnustäng = item(mnumeny, QStringLiteral("Stäng"));
    mnuavsluta = item(mnumeny, QStringLiteral("Avsluta"));

    mnuredigera = bar->addMenu(QStringLiteral("&Redigera"));
    // The positions in this array are what mnuklippklistra_Click receives, and places 2 and 4 are
    // separators. An entry that moves needs the same change in the index list in wireEvents and in
    // the handler.
    mnuklippklistra[0] = item(mnuredigera, QStringLiteral("Kopiera"), QKeySequence(Qt::Key_F7));
    mnuklippklistra[1] = item(mnuredigera, QStringLiteral("Klipp ut"), QKeySequence(Qt::Key_F8));
    mnuklippklistra[2] = mnuredigera->addSeparator();
    mnuklippklistra[3] = item(mnuredigera, QStringLiteral("Klistra in"), QKeySequence(Qt::Key_F9));
    // While the action is disabled its shortcut is dead too, so F9 does nothing until pasting is
    // enabled.
    mnuklippklistra[3]->setEnabled(false);
    mnuklippklistra[4] = mnuredigera->addSeparator();
    mnuklippklistra[5] = item(mnuredigera, QStringLiteral("Sök..."), QKeySequence(Qt::Key_F3));

    mnuborttaget = bar->addMenu(QStringLiteral("Borttaget"));
    mnuåterställ_borttaget =
        item(mnuborttaget, QStringLiteral("Öppna textfil med borttagna länkar/genvägar"));
    mnuraderaborttaget = item(mnuborttaget, QStringLiteral("Radera alla borttagna länkar/genvägar..."));

    mnusetup = bar->addMenu(QStringLiteral("Inställningar"));
    mnusetup_minimeratray = item(mnusetup, QStringLiteral("Minimera till trayfältet"));
    mnusetup_minimeratray->setCheckable(true);
    // The mark is set before wireWindowEvents connects the toggled signal, so this first value is
    // not passed on to the model. The mark here and the model's own starting value must therefore
    // agree.
    mnusetup_minimeratray->setChecked(true);

    mnuhelp = bar->addMenu(QStringLiteral("Hjälp"));
    mnukollaversion = item(mnuhelp, QStringLiteral("Sök efter nyare version..."));
    mnuhjälplinje = mnuhelp->addSeparator();
    mnuhjälpfil = item(mnuhelp, QStringLiteral("Läs hjälpfilen"), QKeySequence(Qt::Key_F1));
    mnuom = item(mnuhelp, QStringLiteral("Om ..."));

    // The pop-up menu of the tray icon; never part of the menu bar.
    mnupopup = new QMenu(QStringLiteral("popup"), this);
    mnuöppna = mnupopup->addAction(QStringLiteral("Öppna"));
    mnuexit = mnupopup->addAction(QStringLiteral("Avsluta"));
}

// Connects a button to a handler without arguments; the lambda drops the checked flag that the
// signal carries. Naming this window as the context ends the connection when the window is
// destroyed.
void frmlänkar::on(QPushButton* button, void (frmlänkar::*handler)())
{
    connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
}

// The counterpart of on() for menu entries. The triggered signal comes for a mouse click and for
// the shortcut alike, but not when code merely sets a check mark.
void frmlänkar::onAction(QAction* action, void (frmlänkar::*handler)())
{
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
}

// The event map: one line per event and handler, in the order of the controls; a
// table, not logic. Its first half: the lists, the entries and the clipboard.
void frmlänkar::wireEvents()
{

    combomapplista->onClick = [this] { combomapplista_Click(); };
    combomapplista->onDoubleClick = [this] { combomapplista_DblClick(); };
    combolista->onClick = [this] { combolista_Click(); };
    combolista->onDoubleClick = [this] { combolista_DblClick(); };
    on(cmdnylista, &frmlänkar::cmdnylista_Click);
    on(cmdtabortlista, &frmlänkar::cmdtabortlista_Click);
    on(cmdändranamn, &frmlänkar::cmdändranamn_Click);
    on(cmdnymapp, &frmlänkar::cmdnymapp_Click);
    on(cmdtabortmapp, &frmlänkar::cmdtabortmapp_Click);
    on(cmdändranamnmapp, &frmlänkar::cmdändranamnmapp_Click);
    on(cmdmappar, &frmlänkar::cmdmappar_Click);

    // The field holds a single function, so a second assignment would replace this handler, where
    // connect would add another beside it.
    txtbeskrivning->onKeyPress = [this](int ch) { txtbeskrivning_KeyPress(ch); };
    txtlänk->onKeyPress = [this](int ch) { txtlänk_KeyPress(ch); };
    on(cmdläggtill, &frmlänkar::cmdläggtill_Click);
    on(Command1, &frmlänkar::Command1_Click);
    List1->onClick = [this] { List1_Click(); };
    List1->onDoubleClick = [this] { List1_DblClick(); };
    List1->onKeyPress = [this](int ch) { List1_KeyPress(ch); };
    List1->onKeyDown = [this](int key) { List1_KeyDown(key); };
    List1->onMouseUp = [this](int button) { List1_MouseUp(button); };
    on(cmdedit, &frmlänkar::cmdedit_Click);
    on(cmdredigera, &frmlänkar::cmdredigera_Click);
    on(cmdtabort, &frmlänkar::cmdtabort_Click);
    onAction(mnuåterställ_borttaget, &frmlänkar::mnuåterställ_borttaget_Click);
    onAction(mnuraderaborttaget, &frmlänkar::mnuraderaborttaget_Click);
    on(cmdöppna, &frmlänkar::cmdöppna_Click);

    // The index is captured by value, because the loop variable is gone by the time an entry is
    // chosen.
    for (int i : {0, 1, 3, 5})
        connect(mnuklippklistra[i], &QAction::triggered, this, [this, i] { mnuklippklistra_Click(i); });
    Label1->onClick = [this] { Label1_Click(); };
    Label2->onClick = [this] { Label2_Click(); };
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });

    // The clicked signal does not come when code calls setChecked, so the box can be set from code
    // without running the handler.
    connect(chkklippbok, &QCheckBox::clicked, this, [this] { chkklippbok_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });

    // Unlike clicked, textChanged also comes when code sets the text. Clearing or filling this
    // field from elsewhere in the program therefore runs the handler as well.
    connect(txtsuperlänk, &QLineEdit::textChanged, this, [this] { txtsuperlänk_Change(); });
    txtsuperlänk->onKeyPress = [this](int ch) { txtsuperlänk_KeyPress(ch); };
    on(cmdsuperlänk, &frmlänkar::cmdsuperlänk_Click);

    wireWindowEvents();
}

// The event map's second half: the browse panel, the tray, the menus and the exit.
void frmlänkar::wireWindowEvents()
{
    on(Command2, &frmlänkar::Command2_Click);
    Drive1->onChange = [this] { Drive1_Change(); };
    Dir1->onChange = [this] { Dir1_Change(); };
    File1->onClick = [this] { File1_Click(); };
    // A click on the choice that is already checked is reported too, so the handler can get the
    // same index twice in a row.
    for (int i : {0, 1})
        connect(optfilmapp[i], &QRadioButton::clicked, this, [this, i] { optfilmapp_Click(i); });
    on(Command3, &frmlänkar::Command3_Click);
    on(Command4, &frmlänkar::Command4_Click);
    on(cmdprovkörfil, &frmlänkar::cmdprovkörfil_Click);

    // Esc anywhere in the window is the hidden button "Minimera".
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    // Esc goes straight to the handler and not through the button, and it does so while the browse
    // panel is open as well, since the panel belongs to the same window.
    connect(esc, &QShortcut::activated, this, [this] { cmdstäng_Click(); });
    on(cmdstäng, &frmlänkar::cmdstäng_Click);
    // Only the mouse button is passed on; the position of the press is dropped.
    services_.tray.setPressCallback([this](int button, QPoint) { TrayIcon1_MouseDown(button); });
    onAction(mnuöppna, &frmlänkar::mnuöppna_Click);
    onAction(mnuexit, &frmlänkar::mnuexit_Click);
    onAction(mnustäng, &frmlänkar::mnustäng_Click);
    // The menu flips a checkable item's mark before it reports the click; the handler
    // does the flipping, so the menu's own flip is undone first.
    connect(mnusetup_minimeratray, &QAction::triggered, this, [this](bool checked) {
        // With the mark on, a click makes Qt turn it off and report false; this line turns it on
        // again, and the handler starts from the state before the click. Both changes also fire
        // toggled, so the model follows off and on before the handler decides.
        mnusetup_minimeratray->setChecked(!checked);
        mnusetup_minimeratray_Click();
    });
    // The check mark shows the model's tray option, however it is set.
    connect(mnusetup_minimeratray, &QAction::toggled, this,
            [this](bool checked) { model_.setTrayOption(checked); });

    onAction(mnuimport_fil, &frmlänkar::mnuimport_fil_Click);
    onAction(mnufilmapp, &frmlänkar::mnufilmapp_Click);
    onAction(mnubookmarkimport, &frmlänkar::mnubookmarkimport_Click);
    onAction(mnubookmarkexport, &frmlänkar::mnubookmarkexport_Click);
    onAction(mnukontrollera, &frmlänkar::mnukontrollera_Click);
    onAction(mnudubbletter, &frmlänkar::mnudubbletter_Click);
    onAction(mnukollaversion, &frmlänkar::mnukollaversion_Click);
    on(cmdhelp, &frmlänkar::cmdhelp_Click);
    onAction(mnuhjälpfil, &frmlänkar::mnuhjälpfil_Click);
    on(Command6, &frmlänkar::Command6_Click);
    onAction(mnuom, &frmlänkar::mnuom_Click);
    onAction(mnubackup, &frmlänkar::mnubackup_Click);

    on(cmdavsluta, &frmlänkar::cmdavsluta_Click);
    onAction(mnuavsluta, &frmlänkar::mnuavsluta_Click);
}

// --- message forms -----------------------------------------------------------------

void frmlänkar::showMessage(const QString& text, Dialogs::Icon icon)
{
    // The long and the short error form both end here, so the title and the parent window are set
    // in one place.
    services_.dialogs.message(this, text, kAppTitle, icon);
}

void frmlänkar::showLongError(const store::Error& err)
{
    showMessage(messages::longErrorText(err));
}

void frmlänkar::showShortError(const store::Error& err)
{
    showMessage(messages::shortErrorText(err));
}

// --- what the other windows use -----------------------------------------------------

store::Entry frmlänkar::fields() const
{
    // The texts are given exactly as they stand in the fields, untrimmed, and may both be empty.
    return {txtbeskrivning->text(), txtlänk->text()};
}

// Setting an equal text would also move the cursor to the end and clear the field's undo history;
// the comparison spares both.
void frmlänkar::setFields(const store::Entry& entry)
{
    // Only a text that differs is set, so that no change event fires for nothing.
    if (txtbeskrivning->text() != entry.description)
        txtbeskrivning->setText(entry.description);
    if (txtlänk->text() != entry.link)
        txtlänk->setText(entry.link);
}

// Takes a copy of the selection and the fields as the starting point of a search. Changes made in
// the window afterwards do not reach it, and the indexes are passed on unchecked, also when
// nothing is selected.
SearchRequest frmlänkar::searchStart() const
{
    SearchRequest request;
    request.list = combolista->listIndex();
    request.entry = List1->listIndex();
    request.fields = fields();
    return request;
}

// The lists the walk could not read are selected, so that their loading reports the
// failure as it would have on the way; then the list and entry where it stopped.
void frmlänkar::showSearchResult(const SearchOutcome& found)
{
    // The steps are replayed in the order they were recorded, so the user meets the messages in
    // that order. A step of any kind but SelectList is taken to carry an error.
    for (const SearchOutcome::Step& step : found.steps) {
        if (step.kind == SearchOutcome::Step::SelectList)
            combolista->setListIndex(step.list);
        else
            showLongError(step.error);
    }
    // The fields are set first, so whatever the selections below put into them has the last word.
    // The list comes before the entry, because the entry's index counts within that list; a
    // negative index means no entry is selected here.
    setFields(found.fields);
    combolista->setListIndex(found.list);
    if (found.entry >= 0)
        List1->setListIndex(found.entry);
}

// --- window events -----------------------------------------------------------------

void frmlänkar::closeEvent(QCloseEvent* event)
{
    // The unloading is done first, and the close is then accepted whatever it did, so it cannot be
    // refused from here. Since main turns off quitting with the last window, accepting does not by
    // itself end the program.
    Form_Unload();
    event->accept();
}

void frmlänkar::changeEvent(QEvent* event)
{
    // The base class handles the event before the form does. Changes of font, enabling and the
    // like also arrive here and go no further; minimising and restoring reach Form_Resize, while
    // dragging or resizing does not come this way.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// Every control carries its name, so that it can be found by it (tests do).
void frmlänkar::nameControls()
{
    // This is the table setTabOrders also walks, so a control added to it gets its name and its
    // place in the tab order from the same row.
    FRMLANKAR_CONTROLS(LOMVIREXTA_NAME_CONTROL)
}

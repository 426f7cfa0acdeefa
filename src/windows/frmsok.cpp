/*
 * Builds the search window and leads its buttons, its menu with F2 and F3, and Enter in the text
 * field to one method, sökning(). That method takes the starting point from the host, adds the
 * typed text, lets the model search and hands the outcome back to the host. The window changes
 * only its own result line. Host and model are kept as references, so both must outlive it.
 */
#include "windows/frmsok.h"

#include "model/linkmodel.h"
#include "widgets/controls.h"

namespace {

const QString kHit = QStringLiteral("Hittade en träff.");
const QString kNothing = QStringLiteral("Hittade ingenting.");

} // namespace

frmsök::frmsök(QWidget* parent, LinkModel& model, SearchHost& host)
    : QWidget(parent, Qt::Window), model_(model), host_(host)
{
    setWindowTitle(QStringLiteral("Sök"));
    // setWindowFlags() replaces the whole set, so Qt::Window has to be named again. No maximize
    // hint is given, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    menuBar = new QMenuBar(this);
    mnusök = menuBar->addMenu(QStringLiteral("Sök"));
    mnusök1 = mnusök->addAction(QStringLiteral("Sök från början"));
    mnusök1->setShortcut(QKeySequence(Qt::Key_F2));
    mnusök1->setShortcutContext(Qt::WindowShortcut);
    mnusök2 = mnusök->addAction(QStringLiteral("Sök nästa"));
    mnusök2->setShortcut(QKeySequence(Qt::Key_F3));
    mnusök2->setShortcutContext(Qt::WindowShortcut);

    // The controls sit under the menu bar.
    auto* c = new QWidget(this);
    // Read after the menu is added, as the height of the bar depends on what it holds. The
    // controls start below it and the window grows by the same height.
    const int top = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, twips(4680), top);
    c->setGeometry(0, top, twips(4680), twips(2415));
    Label1 = new QLabel(QStringLiteral("Skriv in innehåll eller beskrivning av länken/genvägen du vill "
                                       "söka efter. Tryck därefter på Enter för att söka från början."),
                        c);
    Label1->setGeometry(twipsRect(240, 120, 4095, 615));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtsök = new TextBox(c);
    txtsök->setGeometry(twipsRect(240, 840, 4095, 285));
    cmdsök[0] = new QPushButton(QStringLiteral("Sök från början (F2)"), c);
    cmdsök[0]->setGeometry(twipsRect(240, 1200, 1815, 375));
    cmdsök[1] = new QPushButton(QStringLiteral("Sök nästa (F3)"), c);
    cmdsök[1]->setGeometry(twipsRect(2520, 1200, 1815, 375));
    lblinfo = new QLabel(c);
    lblinfo->setGeometry(twipsRect(240, 1680, 3975, 255));
    lblinfo22 = new QLabel(QStringLiteral("Resultatet markeras i huvudfönstret."), c);
    lblinfo22->setGeometry(twipsRect(240, 2040, 4095, 255));
    setFixedSize(twips(4680), top + twips(2415));

    for (int i : {0, 1}) {
        cmdsök[size_t(i)]->setAutoDefault(false);
        // The index is captured by value, since the handler runs long after the loop: button 0
        // searches from the start, button 1 goes on.
        connect(cmdsök[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdsök_Click(i); });
    }
    nameControls({{Label1, "Label1"},
                  {txtsök, "txtsök"},
                  {cmdsök[0], "cmdsök(0)"},
                  {cmdsök[1], "cmdsök(1)"},
                  {lblinfo, "lblinfo"},
                  {lblinfo22, "lblinfo22"},
                  {menuBar, "menuBar"},
                  {mnusök, "mnusök"},
                  {mnusök1, "mnusök1"},
                  {mnusök2, "mnusök2"}});
    connect(mnusök1, &QAction::triggered, this, [this] { mnusök1_Click(); });
    connect(mnusök2, &QAction::triggered, this, [this] { mnusök2_Click(); });
    txtsök->onKeyPress = [this](int ch) { txtsök_KeyPress(ch); };
}

void frmsök::Form_Load()
{
    // The window may have no parent; it then keeps its default icon.
    if (parentWidget())
        setWindowIcon(parentWidget()->windowIcon());
    centreWindow(*this, parentWidget());
}

void frmsök::cmdsök_Click(int index)
{
    sökning(qint16(index));
}

void frmsök::mnusök1_Click()
{
    sökning(0);
}

void frmsök::mnusök2_Click()
{
    sökning(1);
}

void frmsök::txtsök_KeyPress(int ch)
{
    if (ch == KeyCode::Enter)
        sökning(0);
}

void frmsök::sökning(qint16 a)
{
    SearchRequest request = host_.searchStart();
    request.text = txtsök->text();
    request.fromStart = a == 0;
    const SearchOutcome found = model_.search(request);
    // A search that did not run leaves both the host and the earlier result line as they were.
    if (!found.ran)
        return;
    host_.showSearchResult(found);
    // With nothing visited neither text would be true, so the line keeps its old text, though the
    // host has been given the outcome.
    if (found.visited)
        lblinfo->setText(found.hit ? kHit : kNothing);
}

// The commands that create, rename and remove lists and folders, and the button that
// opens and covers the folder section.
#include "mainwindow/frmlankar.h"

namespace {

const QString kListNameTaken = QStringLiteral("Namnet används av en annan lista. Välj ett annat namn!");
const QString kFolderNameTaken = QStringLiteral("Namnet används av en annan mapp. Välj ett annat namn!");

} // namespace

// Asks for a name with an input box. Returns an empty text when none was given, when
// it equals old exactly, or when the model refuses it (reported as the file system
// would report it).
QString frmlänkar::askName(const QString& prompt, const QString& title, const QString& old)
{
    // The old name goes both to the input box and to the check. Answering "Musik" with "Musik"
    // again gives an empty text, so callers need only test isEmpty() to stop.
    const QString name = services_.dialogs.input(this, prompt, title, old);
    switch (model_.checkName(name, old)) {
    case NameCheck::Fine:
        return name;
    case NameCheck::Refused:
        showShortError(LinkModel::refusedNameError());
        break;
    case NameCheck::Nothing:
        break;
    }
    // Reached after a refusal, already reported above, and after NameCheck::Nothing, which stays
    // silent. Callers show nothing more for either.
    return QString();
}

// Reports a create, rename or removal: takenText for a name in use, the short error form for a
// failure, nothing for success. Selecting a row afterwards is left to the caller.
void frmlänkar::showCommandOutcome(const CommandOutcome& outcome, const QString& takenText)
{
    if (outcome.status == CommandStatus::Taken)
        showMessage(takenText);
    else if (outcome.status == CommandStatus::Failed)
        showShortError(outcome.error);
}

void frmlänkar::cmdnylista_Click()
{
    const QString name =
        askName(QStringLiteral("Skriv in namnet på den nya listan"), QStringLiteral("Ny lista"));
    if (name.isEmpty())
        return;
    const CommandOutcome done = model_.createList(name);
    showCommandOutcome(done, kListNameTaken);
    // A new list goes to the top, so row 0 is the one just made. After a failure the selection
    // stays where it was.
    if (done.status == CommandStatus::Done)
        combolista->setListIndex(0);
}

// Removes the selected list in three steps: the model checks that it may go, the user confirms,
// and removeList() runs only after a Yes. Each refused check has its own message and ends the
// command before the question.
void frmlänkar::cmdtabortlista_Click()
{
    const int row = combolista->listIndex();
    const RemovalCheck check = model_.canRemoveList(row);
    if (check.status == RemovalCheck::OnlyOne) {
        showMessage(QStringLiteral(
            "Du kan inte ta bort denna länklista, eftersom det minst måste finnas 1 lista kvar!"));
        return;
    }
    if (check.status == RemovalCheck::NoSelection) {
        showMessage(kChooseList);
        return;
    }
    if (check.status == RemovalCheck::Missing) {
        showMessage(QStringLiteral("Kunde inte hitta fil;\r\n") + check.path);
        return;
    }
    const Dialogs::Answer answer = services_.dialogs.message(
        this, QStringLiteral("Ta bort ") + check.name + QStringLiteral("?\r\nDu kan inte ångra dig efteråt!"),
        QStringLiteral("Ta bort"), Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::Yes);
    if (answer != Dialogs::Answer::Yes)
        return;
    const CommandOutcome done = model_.removeList(row);
    // A removal claims no name, so there is no text to pass for a taken one.
    showCommandOutcome(done, QString());
    if (done.status == CommandStatus::Done)
        combolista->setListIndex(done.neighbour);
}

void frmlänkar::cmdändranamn_Click()
{
    const int row = combolista->listIndex();
    // Without a selection there is nothing to rename, and the command ends without a message,
    // unlike the removal.
    if (row < 0)
        return;
    const QString name = askName(QStringLiteral("Skriv in ett nytt namn för denna lista"),
                                 QStringLiteral("Ändra namn"), combolista->text());
    if (!name.isEmpty())
        showCommandOutcome(model_.renameList(row, name), kListNameTaken);
}

void frmlänkar::cmdnymapp_Click()
{
    const QString name =
        askName(QStringLiteral("Skriv in namnet på den nya mappen"), QStringLiteral("Ny mapp"));
    if (name.isEmpty())
        return;
    const CommandOutcome done = model_.createFolder(name);
    showCommandOutcome(done, kFolderNameTaken);
    // Selecting a folder row works like a click: combomapplista_Click makes that folder current
    // and then selects its first list.
    if (done.status == CommandStatus::Done)
        combomapplista->setListIndex(0);
}

// Follows the same steps as cmdtabortlista_Click, but the folder's directory goes in a separate
// last step that can fail on its own.
void frmlänkar::cmdtabortmapp_Click()
{
    const int row = combomapplista->listIndex();
    const RemovalCheck check = model_.canRemoveFolder(row);
    switch (check.status) {
    case RemovalCheck::OnlyOne:
        showMessage(
            QStringLiteral("Du kan inte ta bort denna mapp, eftersom det minst måste finnas 1 mapp kvar!"));
        return;
    case RemovalCheck::NoSelection:
        showMessage(QStringLiteral("Du måste markera en mapp för att ta bort den!"));
        return;
    case RemovalCheck::Missing:
        showMessage(QStringLiteral("Kunde inte hitta mappen;\r\n") + check.path);
        return;
    case RemovalCheck::Confirm:
        break;
    }
    const Dialogs::Answer answer = services_.dialogs.message(
        this,
        QStringLiteral("Ta bort ") + check.name
            + QStringLiteral(" och dess innehåll?\r\nDu kan inte ångra dig efteråt!"),
        QStringLiteral("Ta bort"), Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::Yes);
    if (answer != Dialogs::Answer::Yes)
        return;
    const CommandOutcome done = model_.removeFolder(row);
    showCommandOutcome(done, QString());
    if (done.status != CommandStatus::Done)
        return;
    // The neighbour is selected before the directory is removed, so the model has moved on to
    // another folder by then. If the directory cannot be removed, the error is shown but the
    // folder does not come back into the list.
    combomapplista->setListIndex(done.neighbour);
    // Only an emptied folder goes; one that still holds other files stays on disk.
    if (const store::Error err = model_.removeFolderDir(done.removedFolder); err.failed())
        showShortError(err);
}

void frmlänkar::cmdändranamnmapp_Click()
{
    const int row = combomapplista->listIndex();
    if (row < 0)
        return;
    const QString name = askName(QStringLiteral("Skriv in ett nytt namn för denna mapp"),
                                 QStringLiteral("Ändra namn"), combomapplista->text());
    if (!name.isEmpty())
        showCommandOutcome(model_.renameFolder(row, name), kFolderNameTaken);
}

void frmlänkar::cmdmappar_Click()
{
    // foldersOpen_ changes only inside setFoldersOpen(), which keeps the flag, the list height and
    // the button text in step.
    setFoldersOpen(!foldersOpen_);
}

// Open, the folder controls are usable below a shorter list of lists; covered, the
// list of lists lies over them.
void frmlänkar::setFoldersOpen(bool open)
{
    foldersOpen_ = open;
    QRect r = combolista->geometry();
    // Heights are given in twips, 1440 to the inch. At 96 dpi that makes 134 pixels when open
    // (2010 / 15) and 303 when covered (4545 / 15).
    r.setHeight(twips(open ? 2010 : 4545));
    combolista->setGeometry(r);
    cmdmappar->setText(open ? QStringLiteral("-") : QStringLiteral("+"));
    // Covered controls are disabled as well, since the Tab key could otherwise still reach them
    // under the list. The casts give the braced list one element type, which the loop needs.
    for (QWidget* w : {static_cast<QWidget*>(cmdnymapp), static_cast<QWidget*>(cmdtabortmapp),
                       static_cast<QWidget*>(cmdändranamnmapp), static_cast<QWidget*>(combomapplista)})
        w->setEnabled(open);
}

// A double click renames the selected list, just as the rename button does.
void frmlänkar::combolista_DblClick()
{
    cmdändranamn_Click();
}

void frmlänkar::combomapplista_DblClick()
{
    cmdändranamnmapp_Click();
}

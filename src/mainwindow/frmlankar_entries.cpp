// The four routines through which every entry is added, shown, removed and opened, and
// the events of the entry list and the entry fields.
#include "mainwindow/frmlankar.h"

#include "text/opentarget.h"

// The add routine.
void frmlänkar::cmdläggtill_Click()
{
    // Every way of adding ends here (Enter in the link field, paste, the clipboard watcher), so a
    // caller fills the two fields first and the model reads whatever they hold.
    showAddOutcome(model_.add(txtbeskrivning->text(), txtlänk->text()));
}

void frmlänkar::showAddOutcome(const AddOutcome& outcome)
{
    if (outcome.status == AddStatus::Added) {
        // Emptied as a program sets a text: no undo steps to record, unlike clear().
        txtbeskrivning->setText(QString());
        txtlänk->setText(QString());
        txtbeskrivning->setFocus();
        return;
    }
    // For any status but Added, the fields are set to what the model hands back before a message
    // appears, so the user sees the text the message is about and can correct it.
    setFields(outcome.fields);
    switch (outcome.status) {
    case AddStatus::EmptyLink:
        showMessage(QStringLiteral("Du måste fylla i en länk/genväg!"));
        txtlänk->setFocus();
        break;
    case AddStatus::Duplicate:
        showMessage(QStringLiteral("''") + outcome.fields.description
                    + QStringLiteral("'' finns redan i listan!"));
        break;
    case AddStatus::Failed:
        showLongError(outcome.error);
        break;
    case AddStatus::NoList:
        showMessage(kChooseList);
        break;
    default:
        break;
    }
}

// With Enter here moving to the link field, and Enter there adding, entries can be typed in a row
// without the mouse: a successful add puts the focus back on the description.
void frmlänkar::txtbeskrivning_KeyPress(int ch)
{
    if (ch == KeyCode::Enter)
        txtlänk->setFocus();
}

void frmlänkar::txtlänk_KeyPress(int ch)
{
    if (ch == KeyCode::Enter)
        cmdläggtill_Click();
}

void frmlänkar::Command1_Click()
{
    // The emptying is the user's own command, so clear() is used here, which Qt's line edit can
    // undo.
    txtbeskrivning->clear();
    txtlänk->clear();
    txtbeskrivning->setFocus();
}

// The show routine: the first pair of the list file whose description is the selected
// entry's text fills the two fields.
void frmlänkar::cmdedit_Click()
{
    // A status other than Failed and Shown leaves the fields as they are.
    const ShowOutcome shown = model_.show(List1->listIndex());
    if (shown.status == ShowStatus::Failed)
        showLongError(shown.error);
    else if (shown.status == ShowStatus::Shown)
        setFields(shown.entry);
}

void frmlänkar::List1_Click()
{
    cmdedit_Click();
}

void frmlänkar::List1_DblClick()
{
    // The open routine reads the link field and not the list, so the entry must be shown first.
    cmdedit_Click();
    cmdöppna_Click();
}

void frmlänkar::List1_KeyPress(int ch)
{
    if (ch != KeyCode::Enter)
        return;
    cmdedit_Click();
    cmdöppna_Click();
}

void frmlänkar::List1_KeyDown(int key)
{
    if (key == KeyCode::Delete)
        cmdtabort_Click();
}

void frmlänkar::List1_MouseUp(int button)
{
    if (button != MouseButton::Right)
        return;
    // Works on the selected entry, not on a pointer position. The edit command reads the fields
    // and returns at once when either is empty, so they are filled first.
    cmdedit_Click();
    cmdredigera_Click();
}

// The removal routine.
void frmlänkar::cmdtabort_Click()
{
    // The model gets both the row and the fields as they stand. Cut stores its copy before calling
    // this, while the fields still hold the entry.
    showRemoveOutcome(model_.remove(List1->listIndex(), fields()));
}

void frmlänkar::showRemoveOutcome(const RemoveOutcome& outcome)
{
    switch (outcome.status) {
    case RemoveStatus::NoSelection:
        showMessage(QStringLiteral("Du måste markera något att ta bort i listan!"));
        break;
    case RemoveStatus::ListMissing:
        showMessage(QStringLiteral("Aktuell länklista kunde inte hittas!"));
        break;
    case RemoveStatus::Failed:
        showLongError(outcome.error);
        break;
    case RemoveStatus::Removed:
        // During an edit no neighbour is selected.
        if (outcome.selectNeighbour)
            List1->setListIndex(outcome.neighbour);
        break;
    case RemoveStatus::Nothing:
        break;
    }
}

void frmlänkar::mnuåterställ_borttaget_Click()
{
    // The log lasts no longer than the session, as avsluta() removes it too.
    const QString log = programFolder().deletedLog();
    if (store::exists(log))
        services_.shell.open(log);
    else
        showMessage(QStringLiteral("Du har inga borttagna länkar/genvägar."));
}

void frmlänkar::mnuraderaborttaget_Click()
{
    const QString log = programFolder().deletedLog();
    if (!store::exists(log))
        return;
    // No is the default button, and an answer other than Yes leaves the log in place.
    const Dialogs::Answer answer =
        services_.dialogs.message(this, QStringLiteral("Vill du radera alla borttagna länkar/genvägar?"),
                                  QStringLiteral("Radera borttagna länkar/genvägar?"),
                                  Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::No);
    if (answer == Dialogs::Answer::Yes)
        model_.removeDeletedLog();
}

// The open routine.
void frmlänkar::cmdöppna_Click()
{
    // Taken from the field, so a link typed by hand opens without being in the list. The superlink
    // command also puts its link here before calling.
    const QString link = txtlänk->text();
    if (link.isEmpty()) {
        showMessage(
            QStringLiteral("Du måste välja något i listan (eller fylla i Länk-fältet) för att öppna!"));
        return;
    }
    // Only the text passed to the shell is tidied; the field keeps what the user wrote.
    services_.shell.open(tidyLinkForOpening(link));
}

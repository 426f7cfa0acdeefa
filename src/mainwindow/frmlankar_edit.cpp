// The edit command: the entry shown in the fields, changed in the edit dialog.
#include "mainwindow/frmlankar.h"

#include "windows/frmredigera.h"

void frmlänkar::cmdredigera_Click()
{
    if (txtbeskrivning->text().isEmpty() || txtlänk->text().isEmpty())
        return;
    frmredigera dialog(this, services_.dialogs, fields());
    runModal(dialog);
    if (dialog.result() == QDialog::Accepted)
        replaceEntry(dialog.entry());
    List1->setFocus();
}

// The entry leaves the list through the removal routine and comes back in its edited
// form through the add routine, at the end of the list file.
void frmlänkar::replaceEntry(const store::Entry& edited)
{
    // The removal logs what the fields show then: the edited texts.
    setFields(edited);
    const EditOutcome outcome = model_.edit(List1->listIndex(), edited);
    showRemoveOutcome(outcome.removal);
    if (outcome.removal.status != RemoveStatus::Failed)
        showAddOutcome(outcome.addition);
    if (outcome.rollbackError.failed())
        showShortError(outcome.rollbackError);
    List1->setListIndex(outcome.select);
}

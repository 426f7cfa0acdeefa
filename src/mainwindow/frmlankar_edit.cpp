// The edit command: the entry shown in the fields, changed in the edit dialog.
#include "mainwindow/frmlankar.h"

#include "windows/frmredigera.h"

void frmlänkar::cmdredigera_Click()
{
    if (txtbeskrivning->text().isEmpty() || txtlänk->text().isEmpty())
        return;
    frmredigera dialog(*this);
    runModal(dialog);
    List1->setFocus();
}

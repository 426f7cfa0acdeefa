// The two bulk commands: links from a file, and a whole folder of files.
#include "mainwindow/frmlankar.h"

#include "windows/frmfilmapp.h"

namespace {

// Opens the choose-folder window in a mode and returns when it has closed.
void runChooseFolder(frmlänkar& w, frmfilmapp::Mode mode)
{
    frmfilmapp f(w, mode);
    w.runModal(f);
}

} // namespace

// Both commands fill only an empty list, and only a list that is selected.
bool frmlänkar::refusedForFilledList()
{
    if (model_.currentList().isEmpty()) {
        showMessage(kChooseList);
        return true;
    }
    if (List1->count() == 0)
        return false;
    showMessage(QStringLiteral("Du måste skapa en ny, tom lista för att kunna använda denna funktion!"));
    return true;
}

void frmlänkar::mnuimport_fil_Click()
{
    if (refusedForFilledList())
        return;
    // Import mode: the add routine skips duplicates without a word until the window
    // closes.
    model_.setImportMode(true);
    runChooseFolder(*this, frmfilmapp::Mode::Links);
}

void frmlänkar::mnufilmapp_Click()
{
    if (refusedForFilledList())
        return;
    runChooseFolder(*this, frmfilmapp::Mode::Folder);
}

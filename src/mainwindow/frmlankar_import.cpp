// The two bulk commands: links from a file, and a whole folder of files.
#include "mainwindow/frmlankar.h"

#include "windows/frmfilmapp.h"

namespace {

// Both commands fill only an empty list, and only a list that is selected.
bool refusedForFilledList(frmlänkar& w)
{
    if (!w.listChosen())
        return true;
    if (w.List1->count() == 0)
        return false;
    w.showMessage(QStringLiteral("Du måste skapa en ny, tom lista för att kunna använda denna funktion!"));
    return true;
}

// Opens the choose-folder window in a mode ("1" folder, "2" link import) at its width
// for that mode, and returns when it has closed.
void runChooseFolder(frmlänkar& w, const QString& mode, int outerWidth)
{
    frmfilmapp f(&w);
    f.lblfunktion->setText(mode);
    f.setOuterWidth(outerWidth);
    w.runModal(f);
}

} // namespace

void frmlänkar::mnuimport_fil_Click()
{
    if (refusedForFilledList(*this))
        return;
    // Import mode: the add routine skips duplicates without a word until the window
    // closes.
    setTag(mnuimport_fil, QStringLiteral("open"));
    runChooseFolder(*this, QStringLiteral("2"), 7740);
}

void frmlänkar::mnufilmapp_Click()
{
    if (refusedForFilledList(*this))
        return;
    runChooseFolder(*this, QStringLiteral("1"), 4770);
}

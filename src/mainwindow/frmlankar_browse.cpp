// The browse panel: a file or a folder picked from the disks lands in the link field.
// The panel lies over the main window's client area while it is open.
#include "mainwindow/frmlankar.h"

#include <QDir>

#include <cerrno>

namespace {

const QString kFileHeading = QStringLiteral("Vald fil:");
const QString kFolderHeading = QStringLiteral("Vald mapp:");

// A folder's path with exactly one separator at its end ("/" stays "/").
QString withSeparator(const QString& folder)
{
    const QString native = QDir::toNativeSeparators(folder);
    return native.endsWith(QDir::separator()) ? native : native + QDir::separator();
}

} // namespace

// "Bläddra": the panel covers the window and opens at the chosen drive's current
// folder, whatever folder it showed when it was last closed, with no file selected.
void frmlänkar::Command2_Click()
{
    showBrowsePanel(true);
    // Volumes come and go while the program runs; the chosen drive stays chosen while
    // it is there.
    Drive1->refresh();
    const QString before = Dir1->path();
    if (!Dir1->setPath(Drive1->currentFolderOf(Drive1->drive()))) {
        showLongError(store::Error::fromErrno(ENOENT));
        return;
    }
    // Back at the same folder, its files are read again all the same.
    if (Dir1->path() == before)
        Dir1_Change();
}

// Another drive: its current folder opens. A drive that cannot be opened leaves the
// folder list where it was.
void frmlänkar::Drive1_Change()
{
    Dir1->setPath(Drive1->currentFolderOf(Drive1->drive()));
}

// Another folder opened: its files are listed with none selected, so the label shows
// no file any more; in folder mode it shows the folder.
void frmlänkar::Dir1_Change()
{
    File1->setPath(Dir1->path());
    if (optfilmapp[1]->isChecked())
        lblfilmapp->setText(QDir::toNativeSeparators(Dir1->path()));
    else
        lblfilmapp->clear();
}

void frmlänkar::File1_Click()
{
    if (optfilmapp[0]->isChecked())
        lblfilmapp->setText(File1->fileName());
}

// File mode (0) shows the file list under a short folder list; folder mode (1) hides
// the file list and lets the folder list take its place.
void frmlänkar::optfilmapp_Click(int index)
{
    lblfilmapp->clear();
    QRect dir = Dir1->geometry();
    if (index == 1) {
        File1->hide();
        cmdprovkörfil->hide();
        // Set from the file-mode height, so that choosing folder mode again while it is
        // on does not make the list any taller.
        dir.setHeight(twips(1665) + File1->height());
        Dir1->setGeometry(dir);
        lblnamn->setText(kFolderHeading);
        lblfilmapp->setText(QDir::toNativeSeparators(Dir1->path()));
        Framemapp->show();
    } else {
        File1->show();
        cmdprovkörfil->show();
        dir.setHeight(twips(1665));
        Dir1->setGeometry(dir);
        lblnamn->setText(kFileHeading);
        if (File1->listIndex() >= 0)
            lblfilmapp->setText(File1->fileName());
        Framemapp->hide();
    }
}

// "OK": the open folder, or the selected file in it, goes into the link field.
void frmlänkar::Command3_Click()
{
    const bool fileMode = optfilmapp[0]->isChecked();
    if (fileMode && File1->listIndex() < 0) {
        showMessage(QStringLiteral("Du måste markera en fil i fillistan för att spara."));
        return;
    }
    QString path = withSeparator(Dir1->path());
    if (fileMode)
        path += File1->fileName();
    txtlänk->setText(path);
    showBrowsePanel(false);
}

// "Avbryt": the panel closes and nothing else changes.
void frmlänkar::Command4_Click()
{
    showBrowsePanel(false);
}

// "Provkör fil": the selected file goes to the desktop's default action; the panel
// stays open.
void frmlänkar::cmdprovkörfil_Click()
{
    if (File1->listIndex() < 0) {
        showMessage(QStringLiteral("Du måste markera en fil i fillistan för att provköra."));
        return;
    }
    services_.shell.open(withSeparator(Dir1->path()) + File1->fileName());
}

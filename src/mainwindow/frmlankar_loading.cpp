// Start-up, loading of folders and lists, and the orderly exit.
#include "mainwindow/frmlankar.h"

#include "windows/frmsok.h"

void frmlänkar::Form_Load()
{
    // The tray pop-up menu is never part of the menu bar (it is built outside it).
    mnupopup->menuAction()->setVisible(false);
    // The folder section starts covered by the list of lists.
    setFoldersOpen(false);
    // Temporary files that rewrites killed part-way left behind.
    model_.clearStaleTemporaryFiles();
    skapa_mappar();
    ladda_mappar();
    setup_open();
    services_.tray.setToolTip(kAppTitle);
    services_.tray.setIcon(windowIcon());
}

void frmlänkar::skapa_mappar()
{
    if (!model_.migrateOldLists())
        return;
    services_.dialogs.message(
        this,
        QStringLiteral("Programmet är ombyggt en smula, och du kan numera använda flera mappar att "
                       "spara dina länkfiler i. I och med detta har också dina befintliga länkfiler "
                       "flyttats till undermappen \\Länkar\\Standard."),
        kAppTitle, Dialogs::Icon::Information);
}

void frmlänkar::ladda_mappar()
{
    model_.loadFolders();
    combomapplista->setListIndex(0);
}

void frmlänkar::combomapplista_Click()
{
    const int row = combomapplista->listIndex();
    if (row < 0)
        return;
    model_.selectFolder(row);
    combolista->setListIndex(0);
}

void frmlänkar::combolista_Click()
{
    const LoadOutcome loaded = model_.selectList(combolista->listIndex());
    if (loaded.status == LoadStatus::Missing)
        showMessage(QStringLiteral("Filen kunde inte hittas [") + model_.currentList()
                    + QStringLiteral(".ini] !"));
    else if (loaded.status == LoadStatus::Failed)
        showLongError(loaded.error);
}

void frmlänkar::setup_open()
{
    model_.readSetup();
    mnusetup_minimeratray->setChecked(model_.trayOption());
}

void frmlänkar::setup_save()
{
    // A setting that could not be saved (a full or read-only disk) is said, once.
    if (const store::Error err = model_.writeSetup(); err.failed())
        showLongError(err);
}

void frmlänkar::avsluta()
{
    if (unloading_)
        return;
    unloading_ = true;
    setup_save();
    services_.tray.hide();
    model_.removeDeletedLog();
    hide();
    // Unload the other windows, the most recently opened first.
    QList<QWidget*> windows;
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w->isWindow() && w->isVisible())
            windows.prepend(w);
    }
    for (QWidget* w : windows)
        w->close();
    exited_ = true;
    if (onExit)
        onExit();
}

void frmlänkar::Form_Unload()
{
    if (!isVisible())
        return;
    hide();
    avsluta();
}

void frmlänkar::cmdavsluta_Click()
{
    avsluta();
}
void frmlänkar::mnuavsluta_Click()
{
    avsluta();
}
void frmlänkar::mnuexit_Click()
{
    avsluta();
}

// Help file, About, update check and the hidden backup item.
#include "mainwindow/frmlankar.h"

#include "windows/frmabout.h"
#include "windows/frmbackup.h"
#include "windows/frmuppdatera.h"

void frmlänkar::mnukollaversion_Click()
{
    frmuppdatera window(*this);
    runModal(window);
}

void frmlänkar::cmdhelp_Click()
{
    const QString path = programFolder().readme();
    if (store::isFile(path))
        services_.shell.open(path);
    else
        showMessage(QStringLiteral("Hjälpfilen ''readme_.txt'' kunde inte hittas i programmappen!"));
}

void frmlänkar::mnuhjälpfil_Click()
{
    cmdhelp_Click();
}

void frmlänkar::Command6_Click()
{
    // A fresh window at each opening: "Freeware" reads as at first again.
    frmabout window(this, services_.shell, webSite_);
    runModal(window);
}

void frmlänkar::mnuom_Click()
{
    Command6_Click();
}

void frmlänkar::mnubackup_Click()
{
    frmbackup window(this);
    runModal(window);
}

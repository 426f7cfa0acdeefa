#include "windows/frmbackup.h"

#include "mainwindow/frmlankar.h"

frmbackup::frmbackup(frmlänkar* main) : QDialog(main)
{
    setWindowTitle(QStringLiteral("Säkerhetskopia"));
    setWindowIcon(main->windowIcon());
}

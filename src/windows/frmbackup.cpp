/*
 * Builds a bare dialog with a title and the main window's icon.
 */
#include "windows/frmbackup.h"

#include "mainwindow/mainview.h"

#include <QWidget>

frmbackup::frmbackup(MainView& main) : QDialog(main.widget())
{
    setWindowTitle(QStringLiteral("Säkerhetskopia"));
    setWindowIcon(main.widget()->windowIcon());
}

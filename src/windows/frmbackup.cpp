/*
 * Sets a title, and the parent's icon when there is a parent.
 */
#include "windows/frmbackup.h"

#include <QWidget>

frmbackup::frmbackup(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Säkerhetskopia"));
    if (parent)
        setWindowIcon(parent->windowIcon());
}

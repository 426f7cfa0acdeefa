// Minimising, the tray icon and its pop-up menu.
#include "mainwindow/frmlankar.h"

#include <QCursor>

namespace {

bool isNormal(Qt::WindowStates state)
{
    return (state & ~Qt::WindowActive) == Qt::WindowNoState;
}

} // namespace

void frmlänkar::Form_Resize()
{
    if (isMinimized()) {
        // Where the desktop has no tray the window stays minimised on the taskbar:
        // hidden, it could not be brought back.
        if (model_.trayOption() && services_.tray.isAvailable()) {
            services_.tray.show();
            hide();
        }
    } else if (isNormal(windowState())) {
        services_.tray.hide();
    }
}

void frmlänkar::cmdstäng_Click()
{
    if (model_.trayOption() && services_.tray.isAvailable()) {
        // Hidden in the normal state: the window is not minimised.
        services_.tray.show();
        hide();
    } else {
        setWindowState(windowState() | Qt::WindowMinimized);
    }
}

void frmlänkar::TrayIcon1_MouseDown(int button)
{
    if (button == MouseButton::Right) {
        services_.tray.popupMenu(mnupopup, QCursor::pos());
        return;
    }
    // Leaving the minimised state takes the icon out (Form_Resize); a window hidden in
    // the normal state keeps its icon.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void frmlänkar::mnuöppna_Click()
{
    show();
    raise();
    activateWindow();
}

void frmlänkar::mnustäng_Click()
{
    // A hidden window needs the icon to come back by: it goes into the tray first, or,
    // where the desktop has none, the window is minimised instead of hidden.
    if (!services_.tray.isShown()) {
        if (!services_.tray.isAvailable()) {
            setWindowState(windowState() | Qt::WindowMinimized);
            return;
        }
        services_.tray.show();
    }
    hide();
}

void frmlänkar::mnusetup_minimeratray_Click()
{
    mnusetup_minimeratray->setChecked(!mnusetup_minimeratray->isChecked());
}

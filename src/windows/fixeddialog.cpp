#include "windows/fixeddialog.h"

#include "mainwindow/controls.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

void makeFixedDialog(QDialog& dialog, int widthTwips, int heightTwips)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setFixedSize(twips(widthTwips), twips(heightTwips));
    // Placed by hand, the dialog is not moved over its parent when it is shown.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place = dialog.geometry();
        place.moveCenter(screen->availableGeometry().center());
        dialog.move(place.topLeft());
    }
}

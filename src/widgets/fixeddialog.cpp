#include "widgets/fixeddialog.h"

#include "widgets/controls.h"

#include <QDialog>

void makeFixedDialog(QDialog& dialog, int widthTwips, int heightTwips)
{
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setFixedSize(twips(widthTwips), twips(heightTwips));
    // Placed by hand, the dialog is not moved over its parent when it is shown.
    centreWindow(dialog);
}

/*
 * Makes a push button with autoDefault switched off explicitly, since Qt turns it on inside a
 * QDialog.
 */
#include "widgets/button.h"

#include "widgets/controls.h"

QPushButton* commandButton(QWidget* parent, const QString& caption, QRect place, bool bold)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(place);
    b->setAutoDefault(false);
    b->setDefault(false);
    if (bold)
        b->setFont(programFont(true));
    return b;
}

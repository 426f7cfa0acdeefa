#pragma once
#include <QPushButton>
#include <QRect>

// A command button at a place given in pixels. It never answers Enter by itself: Enter
// belongs to the fields and to the routines the windows wire to it.
QPushButton* commandButton(QWidget* parent, const QString& caption, QRect place, bool bold = false);

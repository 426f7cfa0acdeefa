#pragma once

class QDialog;

// Gives a dialog a fixed client area (in twips), a title bar without minimise and
// maximise buttons, and a place in the centre of the screen.
void makeFixedDialog(QDialog& dialog, int widthTwips, int heightTwips);

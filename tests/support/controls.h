#pragma once
// How tests reach the controls of the main window and of every other window:
//     ui(w).List1->count()        ui(dialog).Command1->click()
#include "mainwindow/frmlankar.h"
#include "support/windowcontrols.h"

LOMVIREXTA_WINDOW_CONTROLS(MainControls, frmlänkar, FRMLANKAR_CONTROLS)

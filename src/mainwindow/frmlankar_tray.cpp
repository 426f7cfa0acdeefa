// Minimising, the tray icon and its pop-up menu.
#include "mainwindow/frmlankar.h"

void frmlänkar::Form_Resize() {}
void frmlänkar::cmdstäng_Click() {}
void frmlänkar::TrayIcon1_MouseDown(int) {}
void frmlänkar::mnuöppna_Click() {}
void frmlänkar::mnustäng_Click() {}
void frmlänkar::mnusetup_minimeratray_Click() {}

// Copy, cut and paste of entries; copying a field to the clipboard with a blink.
#include "mainwindow/frmlankar.h"

void frmlänkar::mnuklippklistra_Click(int) {}
void frmlänkar::Label1_Click() {}
void frmlänkar::Label2_Click() {}
void frmlänkar::Timer2_Timer() {}

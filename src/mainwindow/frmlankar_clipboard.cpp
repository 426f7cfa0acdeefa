// The clipboard watcher.
#include "mainwindow/frmlankar.h"

void frmlänkar::chkklippbok_Click() {}
void frmlänkar::Timer1_Timer() {}

// Superlinks: keywords that open a link.
#include "mainwindow/frmlankar.h"

void frmlänkar::txtsuperlänk_Change() {}
void frmlänkar::txtsuperlänk_KeyPress(int) {}
void frmlänkar::cmdsuperlänk_Click() {}

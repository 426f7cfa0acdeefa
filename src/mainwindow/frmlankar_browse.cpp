// The browse panel.
#include "mainwindow/frmlankar.h"

void frmlänkar::Command2_Click() {}
void frmlänkar::Drive1_Change() {}
void frmlänkar::Dir1_Change() {}
void frmlänkar::File1_Click() {}
void frmlänkar::optfilmapp_Click(int) {}
void frmlänkar::Command3_Click() {}
void frmlänkar::Command4_Click() {}
void frmlänkar::cmdprovkörfil_Click() {}

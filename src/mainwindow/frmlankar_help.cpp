// Help file, About, update check and the hidden backup item.
#include "mainwindow/frmlankar.h"

void frmlänkar::mnukollaversion_Click() {}
void frmlänkar::cmdhelp_Click() {}
void frmlänkar::mnuhjälpfil_Click() {}
void frmlänkar::Command6_Click() {}
void frmlänkar::mnuom_Click() {}
void frmlänkar::mnubackup_Click() {}

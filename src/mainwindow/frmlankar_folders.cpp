// The commands that create, rename and remove lists and folders.
#include "mainwindow/frmlankar.h"

void frmlänkar::cmdnylista_Click() {}
void frmlänkar::cmdtabortlista_Click() {}
void frmlänkar::cmdändranamn_Click() {}
void frmlänkar::cmdnymapp_Click() {}
void frmlänkar::cmdtabortmapp_Click() {}
void frmlänkar::cmdändranamnmapp_Click() {}
void frmlänkar::cmdmappar_Click() {}
void frmlänkar::combolista_DblClick() {}
void frmlänkar::combomapplista_DblClick() {}

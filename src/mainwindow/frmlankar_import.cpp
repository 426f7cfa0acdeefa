// The two bulk commands: links from a file, and a whole folder of files.
#include "mainwindow/frmlankar.h"

void frmlänkar::mnuimport_fil_Click() {}
void frmlänkar::mnufilmapp_Click() {}

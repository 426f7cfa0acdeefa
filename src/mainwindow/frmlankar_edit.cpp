// The edit command.
#include "mainwindow/frmlankar.h"

void frmlänkar::cmdredigera_Click() {}

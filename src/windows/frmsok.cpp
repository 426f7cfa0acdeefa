#include "windows/frmsok.h"

#include "mainwindow/frmlankar.h"

frmsök::frmsök(frmlänkar* main) : QWidget(main, Qt::Window), main_(main)
{
}

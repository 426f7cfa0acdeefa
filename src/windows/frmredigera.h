#pragma once
#include "mainwindow/controls.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

class frmlänkar;

// The edit dialog: the selected entry's description and link, changed in place. OK
// replaces the entry through the main window's removal and add routines; Avbryt (or
// Escape) closes the dialog and changes nothing.
class frmredigera : public QDialog {
public:
    explicit frmredigera(frmlänkar* main);

    void Form_Load();
    void Command1_Click();   // OK
    void Command2_Click();   // Avbryt
    void txtbeskrivning_KeyPress(int ch);
    void txtlänk_KeyPress(int ch);

    QLabel* Label1;
    TextBox* txtbeskrivning;
    QLabel* Label2;
    TextBox* txtlänk;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command2;

    // Escape and the window's close button are Avbryt.
    void reject() override;

private:
    frmlänkar* main_;
};

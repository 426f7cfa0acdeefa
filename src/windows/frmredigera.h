#pragma once
#include "widgets/controls.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

class MainView;

// The edit dialog: the selected entry's description and link, changed in place. OK
// replaces the entry (the model's edit: removal, then add, the old list back when the
// add refuses); Avbryt (or Escape) closes the dialog and changes nothing. Its controls
// carry their names as objectNames.
class frmredigera : public QDialog {
public:
    // Opens on the entry the main window's fields show.
    explicit frmredigera(MainView& main);

    void Form_Load();
    void Command1_Click(); // OK
    void Command2_Click(); // Avbryt
    void txtbeskrivning_KeyPress(int ch);
    void txtlänk_KeyPress(int ch);

    // Escape and the window's close button are Avbryt.
    void reject() override;

private:
    QLabel* Label1;
    TextBox* txtbeskrivning;
    QLabel* Label2;
    TextBox* txtlänk;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command2;

    MainView& main_;
};

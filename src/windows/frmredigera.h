#pragma once
#include "model/outcomes.h"
#include "widgets/controls.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

class Dialogs;

// The edit dialog: a description and a link, changed in two fields. OK closes it
// accepted when both fields hold a text the list file can hold, and entry() gives back
// the edited pair; the window that opened it replaces the entry. Avbryt (or Escape)
// closes it rejected. Its controls carry their names as objectNames.
class frmredigera : public QDialog {
public:
    // Opens on entry; its boxes go through dialogs, owned by parent.
    frmredigera(QWidget* parent, Dialogs& dialogs, const store::Entry& entry);

    // The two fields as they stand: after OK, the edited entry.
    store::Entry entry() const;

    // Escape and the window's close button are Avbryt.
    void reject() override;

private:
    void Command1_Click(); // OK
    void Command2_Click(); // Avbryt
    void txtbeskrivning_KeyPress(int ch);
    void txtlänk_KeyPress(int ch);

    QLabel* Label1;
    TextBox* txtbeskrivning;
    QLabel* Label2;
    TextBox* txtlänk;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command2;

    Dialogs& dialogs_;
};

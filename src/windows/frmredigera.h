#pragma once
#include "model/outcomes.h"
#include "widgets/controllist.h"
#include "widgets/controls.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

class Dialogs;

// The edit dialog's controls, each named once (widgets/controllist.h).
// clang-format off
#define FRMREDIGERA_CONTROLS(X) \
    X(QLabel, Label1, 1, false)            \
    X(TextBox, txtbeskrivning, 1, false)   \
    X(QLabel, Label2, 1, false)            \
    X(TextBox, txtlänk, 1, false)          \
    X(QLabel, Label3, 1, false)            \
    X(QPushButton, Command1, 1, false)     \
    X(QPushButton, Command2, 1, false)
// clang-format on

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

    FRMREDIGERA_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)

    Dialogs& dialogs_;
};

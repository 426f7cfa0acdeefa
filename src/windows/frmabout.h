#pragma once
#include "widgets/controllist.h"

#include <QDialog>
#include <QString>

class ClickLabel;
class QLabel;
class QPushButton;
class Shell;

// clang-format off
#define FRMABOUT_CONTROLS(X)                                                             \
    X(QLabel, Image1, 1, false)                                                          \
    X(QLabel, Image2, 1, false)                                                          \
    X(QLabel, Label1, 1, false)                                                          \
    X(QLabel, Label2, 1, false)                                                          \
    X(QLabel, Label4, 1, false)                                                          \
    X(ClickLabel, Label5, 1, false)                                                      \
    X(QLabel, Label3, 1, false)                                                          \
    X(QPushButton, Command2, 1, true)                                                    \
    X(QPushButton, Command1, 1, true)
// clang-format on

// The About window: name, version, copyright, "Freeware" and the web-site button. Its
// controls carry their names as objectNames.
class frmabout : public QDialog {
public:
    // The web-site button shows webSite and opens it through shell.
    frmabout(QWidget* parent, Shell& shell, const QString& webSite);

    void Form_Load();

private:
    // The controls' events call these.
    void Command1_Click();
    void Command2_Click();
    void Label5_Click();

    FRMABOUT_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)

    Shell& shell_;
    QString webSite_;
};

#pragma once
#include <QDialog>
#include <QString>

class ClickLabel;
class QLabel;
class QPushButton;
class Shell;

// The About window: name, version, copyright, "Freeware" and the web-site button. Its
// controls carry their names as objectNames.
class frmabout : public QDialog {
public:
    // The web-site button shows webSite and opens it through shell.
    frmabout(QWidget* parent, Shell& shell, const QString& webSite);

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Label5_Click();

private:
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label4;
    ClickLabel* Label5;
    QLabel* Label3;
    QPushButton* Command2;
    QPushButton* Command1;

    Shell& shell_;
    QString webSite_;
};

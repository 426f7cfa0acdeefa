#pragma once
#include <QDialog>

class ClickLabel;
class QLabel;
class QPushButton;
class MainView;

// The About window: name, version, copyright, "Freeware" and the web-site button. Its
// controls carry their names as objectNames.
class frmabout : public QDialog {
public:
    explicit frmabout(MainView& main);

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

    MainView& main_;
};

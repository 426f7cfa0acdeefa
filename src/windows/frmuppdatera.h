#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class MainView;

// The update check: shows the running version and, at the press of its button, the
// version published on the program's web site. Its controls carry their names as
// objectNames.
class frmuppdatera : public QDialog {
public:
    // The longest a check waits for the web site.
    static constexpr int downloadTimeoutMs = 20000;

    explicit frmuppdatera(MainView& main);

    void Form_Load();
    void cmdsökuppdatering_Click();
    void Command1_Click();
    // Downloads an address into a local file and waits for the end; true on success.
    // The file exists afterwards only when the download succeeded.
    bool DownloadFile(const QString& address, const QString& localFile);

private:
    QToolButton* cmdsökuppdatering;
    QFrame* Frame1;
    QLabel* lblversion;
    QLabel* lblnyversion;
    QPushButton* Command1;
    QLabel* lblvänta;

    MainView& main_;
};

#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class LinkModel;
struct Services;

// What the update check needs of the window that opens it.
class UpdateHost {
public:
    virtual ~UpdateHost() = default;
    virtual LinkModel& model() = 0;
    virtual Services& services() = 0;
    // The opener: parent and icon of the window.
    virtual QWidget* widget() = 0;
    // Base address of the program's web site.
    virtual const QString& webSite() const = 0;
};

// The update check: shows the running version and, at the press of its button, the
// version published on the program's web site. Its controls carry their names as
// objectNames.
class frmuppdatera : public QDialog {
public:
    // The longest a check waits for the web site.
    static constexpr int downloadTimeoutMs = 20000;

    explicit frmuppdatera(UpdateHost& main);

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

    UpdateHost& main_;
};

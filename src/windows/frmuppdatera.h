#pragma once
#include "widgets/controllist.h"

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class LinkModel;
struct Services;

// clang-format off
#define FRMUPPDATERA_CONTROLS(X)                                                         \
    X(QToolButton, cmdsökuppdatering, 1, true)                                           \
    X(QFrame, Frame1, 1, false)                                                          \
    X(QLabel, lblversion, 1, false)                                                      \
    X(QLabel, lblnyversion, 1, false)                                                    \
    X(QPushButton, Command1, 1, true)                                                    \
    X(QLabel, lblvänta, 1, false)
// clang-format on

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
    // Downloads an address into a local file and waits for the end; true on success.
    // The file exists afterwards only when the download succeeded.
    bool DownloadFile(const QString& address, const QString& localFile);

private:
    // The controls' events call these.
    void cmdsökuppdatering_Click();
    void Command1_Click();

    FRMUPPDATERA_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)

    UpdateHost& main_;
};

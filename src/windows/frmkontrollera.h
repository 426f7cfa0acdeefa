#pragma once
#include "widgets/controllist.h"
#include "model/folderlinks.h"
#include "model/linkcheckplan.h"
#include "platform/linkprober.h"
#include "windows/folderwindowhost.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <QWidget>
#include <memory>

class FolderEntryTree;
class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTreeWidgetItem;

// clang-format off
#define FRMKONTROLLERA_CONTROLS(X)                                                   \
    X(QLabel, lblmapp, 1, false)                                                     \
    X(QProgressBar, prgkontroll, 1, false)                                           \
    X(QLabel, lbltid, 1, false)                                                      \
    X(QPushButton, cmdavbryt, 1, true)                                               \
    X(FolderEntryTree, lstresultat, 1, true)                                         \
    X(QLabel, lblstatus, 1, false)                                                   \
    X(QPushButton, cmduppdatera, 1, true)                                            \
    X(QPushButton, cmdtabort, 1, true)                                               \
    X(QPushButton, cmdstäng, 1, true)
// clang-format on

// "Kontrollera länkar": checks every link of every list of a folder, web links over
// the network and local paths on disk, and shows the outcome of each under a heading
// per outcome. Nothing in a list changes until the user asks: "Uppdatera länk" gives a
// moved link its new address, "Ta bort" removes the chosen entries. Not modal; closing
// it stops the check. Its controls carry their names as objectNames.
class frmkontrollera : public QWidget {
public:
    frmkontrollera(LinkCheckHost& host, const QString& folderPath, const QString& folderName);
    ~frmkontrollera() override;

    // Starts reading the folder's lists; the check starts once they are read.
    void Form_Load();

    // From Form_Load until the check ends or is stopped, reading included.
    bool running() const { return running_; }
    bool reading() const { return reader_ != nullptr; }
    const QList<FolderEntry>& entries() const { return plan_.entries; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The controls' events call these.
    void cmdavbryt_Click();
    void cmduppdatera_Click();
    void cmdtabort_Click();

    // The lists as read, and what the check does with each link.
    struct Read {
        store::Error error;
        LinkCheckPlan plan;
    };
    void start(Read read);
    void answered(qsizetype index, const LinkProber::Answer& answer);
    void showRow(qsizetype entry, LinkState state, const QString& answer);
    void progressed();
    void stop(bool cancelled);

    FRMKONTROLLERA_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)

    LinkCheckHost& host_;
    FolderLinks links_;
    LinkCheckPlan plan_;
    std::unique_ptr<LinkProber> prober_;
    QHash<LinkState, QTreeWidgetItem*> groups_;
    // The new address of each moved entry.
    QHash<qsizetype, QString> movedTo_;
    QElapsedTimer clock_;
    // Shows the time left anew each second, also while no answer comes.
    QTimer tick_;
    QThread* reader_ = nullptr;
    bool running_ = false;
    int done_ = 0;
    int total_ = 0;
};

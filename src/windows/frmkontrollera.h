#pragma once
#include "model/folderlinks.h"
#include "model/linkcheckplan.h"
#include "platform/linkprober.h"
#include "windows/folderwindowhost.h"

#include <QElapsedTimer>
#include <QHash>
#include <QWidget>
#include <memory>

class FolderEntryTree;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidgetItem;

// "Kontrollera länkar": checks every link of every list of a folder, web links over
// the network and local paths on disk, and shows the outcome of each under a heading
// per outcome. Nothing in a list changes until the user asks: "Uppdatera länk" gives a
// moved link its new address, "Ta bort" removes the chosen entries. Not modal; closing
// it stops the check. Its controls carry their names as objectNames.
class frmkontrollera : public QWidget {
public:
    frmkontrollera(LinkCheckHost& host, const QString& folderPath, const QString& folderName);
    ~frmkontrollera() override;

    // Reads the folder's lists and starts the check.
    void Form_Load();
    void cmdavbryt_Click();
    void cmduppdatera_Click();
    void cmdtabort_Click();

    bool running() const { return running_; }
    const QList<FolderEntry>& entries() const { return plan_.entries; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void answered(qsizetype index, const LinkProber::Answer& answer);
    void showRow(qsizetype entry, LinkState state, const QString& answer);
    void progressed();
    void stop(bool cancelled);

    QLabel* lblmapp;
    QProgressBar* prgkontroll;
    QLabel* lbltid;
    QPushButton* cmdavbryt;
    FolderEntryTree* lstresultat;
    QLabel* lblstatus;
    QPushButton* cmduppdatera;
    QPushButton* cmdtabort;
    QPushButton* cmdstäng;

    LinkCheckHost& host_;
    FolderLinks links_;
    LinkCheckPlan plan_;
    std::unique_ptr<LinkProber> prober_;
    QHash<LinkState, QTreeWidgetItem*> groups_;
    // The new address of each moved entry.
    QHash<qsizetype, QString> movedTo_;
    QElapsedTimer clock_;
    bool running_ = false;
    int done_ = 0;
    int total_ = 0;
};

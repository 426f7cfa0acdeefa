#pragma once
#include "model/duplicates.h"
#include "model/folderlinks.h"
#include "windows/folderwindowhost.h"

#include <QWidget>
#include <memory>

class FolderEntryTree;
class QLabel;
class QPushButton;
class QThread;

// "Hitta dubbletter": the entries of a folder's lists whose links lead to the same
// page, a heading per page with the entries under it; "Ta bort" removes the chosen
// copies through the removal routine. The lists are read away from the window's
// thread, so that a folder of a million entries leaves the window free. Its controls
// carry their names as objectNames.
class frmdubbletter : public QWidget {
public:
    frmdubbletter(FolderWindowHost& host, const QString& folderPath, const QString& folderName);
    ~frmdubbletter() override;

    // Starts reading the folder; the result is shown when it is there.
    void Form_Load();
    bool scanning() const { return thread_ != nullptr; }
    void cmdtabort_Click();

    const QList<FolderEntry>& entries() const { return scan_.entries; }

private:
    void showScan();
    void showMore(qsizetype from);

    QLabel* lblmapp;
    QLabel* lblregel;
    FolderEntryTree* lstdubbletter;
    QLabel* lblstatus;
    QPushButton* cmdtabort;
    QPushButton* cmdstäng;

    FolderWindowHost& host_;
    FolderLinks links_;
    DuplicateScan scan_;
    QThread* thread_ = nullptr;
};

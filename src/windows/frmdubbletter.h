#pragma once
#include "widgets/controllist.h"
#include "model/duplicates.h"
#include "model/folderlinks.h"
#include "windows/folderwindowhost.h"

#include <QWidget>
#include <memory>

class FolderEntryTree;
class QLabel;
class QPushButton;
class QThread;

// clang-format off
#define FRMDUBBLETTER_CONTROLS(X)                                                    \
    X(QLabel, lblmapp, 1, false)                                                     \
    X(QLabel, lblregel, 1, false)                                                    \
    X(FolderEntryTree, lstdubbletter, 1, true)                                       \
    X(QLabel, lblstatus, 1, false)                                                   \
    X(QPushButton, cmdtabort, 1, true)                                               \
    X(QPushButton, cmdstäng, 1, true)
// clang-format on

// "Hitta dubbletter": the entries of a folder's lists whose links lead to the same
// page, a heading per page with the entries under it; "Ta bort" removes exactly the
// chosen copies, each by its place in its list file, and the folder is read again. The
// lists are read away from the window's thread, so that a folder of a million entries
// leaves the window free. Its controls carry their names as objectNames.
class frmdubbletter : public QWidget {
public:
    frmdubbletter(FolderWindowHost& host, const QString& folderPath, const QString& folderName);
    ~frmdubbletter() override;

    // Starts reading the folder; the result is shown when it is there.
    void Form_Load();
    // Reads the folder again, the list emptied meanwhile.
    void rescan();
    bool scanning() const { return thread_ != nullptr; }

    const QList<FolderEntry>& entries() const { return entries_; }

private:
    // The controls' events call these.
    void cmdtabort_Click();

    void showScan();
    void showMore(qsizetype from, int generation);
    // Removes the chosen members list by list; the first list that fails or has changed
    // is said and ends it.
    void removeChosen(const QList<qsizetype>& chosen);

    FRMDUBBLETTER_CONTROLS(LOMVIREXTA_CONTROL_MEMBER)

    FolderWindowHost& host_;
    FolderLinks links_;
    DuplicateScan scan_;
    QList<FolderEntry> entries_; // the members of the groups shown, by their numbers
    QThread* thread_ = nullptr;
    bool again_ = false; // read again when the reading under way ends
    int generation_ = 0; // of the scan shown: the parts of an older one stop filling
};

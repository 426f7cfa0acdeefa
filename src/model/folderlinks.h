#pragma once
#include "model/linkmodel.h"
#include "model/outcomes.h"
#include "store/listfile.h"

#include <QList>
#include <QString>
#include <QStringList>

// A pair of one of a folder's lists.
struct FolderEntry {
    QString list; // the list's name, without ".ini"
    store::Entry entry;
};

enum class UpdateStatus {
    Updated,
    Gone,   // the list no longer holds that description with that link: nothing written
    Failed, // error; the list file is as it was
};
struct UpdateOutcome {
    UpdateStatus status = UpdateStatus::Updated;
    store::Error error;
};

// The pairs of every list of one folder, and the two changes the link check and the
// duplicate finder make to them. The folder is the one the window was opened over,
// which need not be the current folder when the change is asked for: the entry list
// of the main window follows only when it shows the list changed.
class FolderLinks {
public:
    FolderLinks(LinkModel& model, const QString& folderPath) : model_(model), folder_(folderPath) { }

    const QString& folderPath() const { return folder_; }

    // Every pair of every list, list by list in the order of their names, each list in
    // file order. A list that cannot be read ends the reading with its error.
    store::Error read(QList<FolderEntry>& out) const;

    // The removal routine for that entry: the pair goes into the deleted-links log, then
    // the list file is rewritten without every pair of its description.
    RemoveOutcome remove(const FolderEntry& e);

    // Gives the pairs of the entry's description whose link is still the entry's link
    // the new link, in their places. The old pair goes into the deleted-links log first,
    // so that its address can always be found again; the list file is then rewritten
    // whole, and holds its old content when that fails.
    UpdateOutcome updateLink(const FolderEntry& e, const QString& newLink);

private:
    QString pathOf(const QString& list) const;
    store::Error logPair(const store::Entry& pair) const;
    // The row of the main window's entry list that shows the entry, -1 when none does.
    int shownRow(const FolderEntry& e) const;

    LinkModel& model_;
    QString folder_;
};

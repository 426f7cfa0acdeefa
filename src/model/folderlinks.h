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

// A list file as a reading found it: enough to tell later whether it still holds the
// bytes that were read.
struct ListAsRead {
    QString list;
    qint64 size = 0;
    size_t fingerprint = 0; // listFingerprint of its bytes
};
size_t listFingerprint(QByteArrayView bytes);

enum class PlacedStatus {
    Removed,
    Changed, // the list file no longer holds what was read (or is gone): nothing removed
    Failed,  // error; the list file is as it was
};
struct PlacedOutcome {
    PlacedStatus status = PlacedStatus::Removed;
    store::Error error;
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

    // Removes exactly the pairs of a list that stand at those places (the offsets of
    // their description lines in the file as read), each with its two lines and their
    // line ends; every other byte stays as it is. Each removed pair goes into the
    // deleted-links log first. All of it under the file's lock, and only while the file
    // holds the bytes that were read: otherwise nothing is logged or removed (Changed).
    PlacedOutcome removeAt(const ListAsRead& read, QList<qint64> places);
    // Whether the list's file holds the bytes that were read, now.
    bool stillAsRead(const ListAsRead& read) const;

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

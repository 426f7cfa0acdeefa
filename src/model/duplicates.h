#pragma once
#include "model/folderlinks.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <vector>

// Entries of a folder whose links name the same page (pagekey::key), in groups of two
// or more; entries without a link are in none.
struct DuplicateGroup {
    QList<qsizetype> members; // indexes of DuplicateScan::entry(), in file order
};

// The duplicates of every list of a folder: the groups, in the order of their first
// entries, and their members, numbered group by group. A member's pair is kept as the
// bytes of its lines and decoded when asked for: a folder with hundreds of thousands of
// copies makes its window wait for no more than the rows it shows.
struct DuplicateScan {
    QList<DuplicateGroup> groups;
    store::Error error; // a list could not be read: no groups

    qsizetype size() const { return qsizetype(members_.size()); }
    FolderEntry entry(qsizetype i) const;
    // The list of member i as the scan read it, and where in its file the member's pair
    // stands (the offset of its description line): what a removal of exactly that pair
    // goes by.
    const ListAsRead& listRead(qsizetype i) const { return lists_[qsizetype(members_[size_t(i)].list)]; }
    qint64 placeOf(qsizetype i) const { return members_[size_t(i)].offset; }

    // Where a member's pair is kept.
    struct Member {
        quint32 list;
        quint32 at; // of the description in the list's bytes_, the link right after it
        quint32 offset; // of the description in the list file
        quint32 descriptionLength;
        quint32 linkLength;
    };

private:
    friend DuplicateScan scanDuplicates(const FolderLinks& links);
    QList<ListAsRead> lists_;
    QList<QByteArray> bytes_; // the members' lines, list by list
    std::vector<Member> members_;
};
// Touches nothing but the folder's files: it may run away from the windows' thread.
DuplicateScan scanDuplicates(const FolderLinks& links);

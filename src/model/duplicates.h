#pragma once
#include "model/folderlinks.h"

#include <QList>

// Entries of a folder whose links name the same page (pagekey::key), in groups of two
// or more; entries without a link are in none.
struct DuplicateGroup {
    QList<qsizetype> members; // indexes into DuplicateScan::entries, in file order
};

// The duplicates of every list of a folder. entries holds the members of the groups
// alone, list by list in the order of the lists' names and of their files; the groups
// come in the order of their first entries.
struct DuplicateScan {
    QList<FolderEntry> entries;
    QList<DuplicateGroup> groups;
    store::Error error; // a list could not be read: no groups
};
// Touches nothing but the folder's files: it may run away from the windows' thread.
DuplicateScan scanDuplicates(const FolderLinks& links);

#pragma once
#include "model/folderlinks.h"

#include <QList>

// The entries of a folder whose links name the same page (pagekey::key), in groups of
// two or more. Each group holds indexes into the entries in their order; the groups
// come in the order of their first entries. Entries without a link are in none.
struct DuplicateGroup {
    QList<qsizetype> members;
};
QList<DuplicateGroup> findDuplicates(const QList<FolderEntry>& entries);

// The entries of every list of the folder and their duplicates.
struct DuplicateScan {
    QList<FolderEntry> entries;
    QList<DuplicateGroup> groups;
    store::Error error; // a list could not be read: no groups
};
// Touches nothing but the folder's files: it may run away from the windows' thread.
DuplicateScan scanDuplicates(const FolderLinks& links);

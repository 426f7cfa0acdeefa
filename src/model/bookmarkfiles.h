#pragma once
#include "model/bookmarkimport.h"
#include "model/entry.h"

#include <QString>

class LinkModel;

// What the import of a bookmark file did.
struct BookmarkFileImport {
    enum Status {
        Failed,       // error: the file could not be read, or the import stopped
        NotBookmarks, // the file is no browser's bookmark file: nothing was added
        Imported,
    } status = Imported;
    // What was planned and added (Imported; after a stopped import, what came before).
    bookmarks::ImportOutcome done;
    store::Error error;
};

// What the export of the current folder's lists wrote.
struct BookmarkFileExport {
    store::Error error; // the lists could not be read, or the file not written
    int lists = 0;
    int entries = 0;
};

// The two bookmark commands' files: a browser's bookmark file read into the lists of the
// current folder, and those lists written out as one.
class BookmarkFiles {
public:
    explicit BookmarkFiles(LinkModel& model) : model_(model) {}

    // The lists and entries of the model follow: new lists at the top of lists(), the
    // current list with its new entries.
    BookmarkFileImport importFile(const QString& path);
    // Replaces the file at path as a whole; a failure leaves it as it was.
    BookmarkFileExport exportFile(const QString& path) const;

private:
    LinkModel& model_;
};

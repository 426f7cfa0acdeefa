#pragma once
#include "model/bookmarkimport.h"
#include "model/entry.h"

#include <QString>

class LinkModel;

// What the export of the current folder's lists wrote.
struct BookmarkFileExport {
    store::Error error; // the lists could not be read, or the file not written
    int lists = 0;
    int entries = 0;
};

// The export of the current folder's lists as one bookmark file. (A bookmark file comes
// in through the browser import, bookmarks::BrowserImport.)
class BookmarkFiles {
public:
    explicit BookmarkFiles(LinkModel& model) : model_(model) {}

    // Replaces the file at path as a whole; a failure leaves it as it was.
    BookmarkFileExport exportFile(const QString& path) const;

private:
    LinkModel& model_;
};

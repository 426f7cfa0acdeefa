#pragma once
#include "store/bookmarks.h"
#include "store/fileops.h"

#include <QString>

#include <atomic>

// What reading a browser profile's own files gave: its bookmarks in folders and its
// keywords, in the form a bookmark file gives them, or why there are none.
namespace browsers {

enum class ReadStatus {
    Ok,
    Missing,   // the profile's bookmark file or database is not there
    Damaged,   // it is there but cannot be made sense of (detail says what the reader found)
    Failed,    // it could not be read (error)
    Cancelled, // the cancel flag was set while it was read
};

struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    QString detail;
    store::Error error;
    bookmarks::ParseResult bookmarks; // status Ok when the read is
    // Why the keywords could not be read, when the bookmarks could but they could not.
    QString keywordsDetail;
};

// Firefox and its family: places.sqlite in the profile's folder, and its keywords.
// The top folders become folders named as the browser shows them; tags and separators
// are no bookmarks.
ReadResult readFirefoxProfile(const QString& profileDir, const std::atomic_bool* cancel = nullptr);

// Chromium and its family: the JSON file Bookmarks in the profile's folder, and the
// keywords of the search engines in the database Web Data. The file's checksum is not
// looked at: the browser itself reads a file whose checksum is wrong.
ReadResult readChromiumProfile(const QString& profileDir, const std::atomic_bool* cancel = nullptr);

} // namespace browsers

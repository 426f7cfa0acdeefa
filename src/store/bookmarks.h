#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

// Browsers' bookmark files: the HTML format that every browser and bookmark manager
// reads and writes ("<!DOCTYPE NETSCAPE-Bookmark-file-1>", folders as <DT><H3> followed
// by a <DL>, bookmarks as <DT><A HREF=...>title</A>). The files are tag soup, with
// unclosed <DT> and <p>, so they are read with libxml2's HTML parser, which recovers
// from it, and the folders are taken from the order of the elements, not from how the
// parser happened to nest the <DT>s.
namespace bookmarks {

struct Bookmark {
    QString title; // the text of the <A>, entities decoded
    QString href;  // the HREF attribute, entities decoded, as written
    // The link as this program held it, when the file was written by this program and
    // the HREF is only its address form (a path written as a "file:" address, say).
    QString ownLink;
    // The browser's keyword for it (SHORTCUTURL); empty when it has none.
    QString keyword;
};

struct Folder {
    QString title;
    QList<Bookmark> bookmarks;   // in file order
    std::vector<Folder> folders; // in file order
};

// A browser's keyword: typed in its address bar, it opens href (where "%s" in href
// stands for what follows the keyword).
struct Keyword {
    QString keyword;
    QString href;
};

enum class ParseStatus {
    Ok,
    // Neither the bookmark file's DOCTYPE nor any <DL> with bookmarks or folders: an
    // ordinary page, a text file, a picture...
    NotBookmarkFile,
    // The parser could make nothing of the bytes at all (an empty file, say).
    Unreadable,
};

struct ParseResult {
    ParseStatus status = ParseStatus::Unreadable;
    // Bookmarks outside every folder, and the top-level folders. The file's own
    // title (<TITLE>, <H1>) is no folder.
    // Separators (<HR>), descriptions (<DD>), icons (ICON=, often several KB of
    // "data:" address), dates and the other attributes of a bookmark have no
    // place in a list and are passed over; entities (&amp;, &#39;, &eacute;...) are
    // decoded in titles and addresses alike.
    Folder root;
    // The file ends inside the tag of its last bookmark (a download or a copy cut off):
    // that bookmark's address is incomplete, so it is left out and only counted here.
    bool lastBookmarkCutOff = false;
    // The keywords of the bookmarks (SHORTCUTURL), in file order.
    QList<Keyword> keywords;
};

// Reads a bookmark file's bytes. The character encoding is the one the file declares
// (its byte-order mark or its <META ... charset=...>); a file that declares none is
// read as UTF-8 when it is valid UTF-8, else as Windows-1252. A damaged file (cut off,
// stray tags) gives what can be read of it.
ParseResult parse(QByteArrayView data);

// --- writing ------------------------------------------------------------------------

// The attribute with which this program keeps a link that is not an address itself
// (a path, "www.example.com") beside the address form that browsers read; parse()
// gives it as Bookmark::ownLink.
inline constexpr char kOwnLinkAttribute[] = "LOMVIREXTA_LINK";

// A bookmark file of root's bookmarks and folders (in that order, each folder's the
// same way): UTF-8, every text escaped, with the DOCTYPE, META and heading that
// browsers write themselves. An ownLink is written only when not empty.
QByteArray write(const Folder& root);

} // namespace bookmarks

#pragma once
#include "store/bookmarks.h"
#include "store/fileops.h"
#include "store/listfile.h"
#include "text/bookmarkforms.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class LinkModel;

// Turning a browser's bookmarks into entries of the lists of a folder, and the lists of a
// folder into a bookmark file.
//  - Every bookmark folder that holds bookmarks becomes a list, named by its path of
//    folder titles joined with " - " ("Bokmärkesfältet - Nyheter - Sport"): the program's
//    lists do not nest, and the path keeps apart two sub-folders of the same title and
//    shows where a list came from. A folder that holds only sub-folders gives no list of
//    its own; an empty folder gives an empty list. Bookmarks outside every folder go to
//    the current list.
//  - A bookmark becomes an entry: description = its title (its link when the title is
//    empty), link = its address. Only addresses that the open routine opens as they are
//    are taken (http, https, ftp, file, mailto); the rest is skipped and counted.
//  - The list files hold Windows-1252. A link with a character outside it is written
//    with its non-ASCII characters percent-encoded as UTF-8 and its host in its ASCII
//    (punycode) form: the same page opens. A title's characters outside it become their
//    letter without accents, marks or compatibility forms ("ł" and "ı" too), or "?".
//  - A link already in its list is skipped; a description already used in its list (in
//    any letter case) for another link gets " (2)", " (3)"... so no bookmark is lost.
//  - A list name is made acceptable (characters that a typed name may not hold become
//    spaces), and a name taken in the folder (in any letter case) gets " (2)", " (3)".
namespace bookmarks {

enum class SkipReason {
    Bookmarklet,   // "javascript:"
    OtherAddress,  // browser-internal ("place:", "about:", "chrome:"...), "data:" and the like
    NoAddress,     // no address, or one without a scheme
    AlreadyInList, // the same link stands in that list already
    CutOff,        // the file ends inside the bookmark's tag
};
inline constexpr int kSkipReasons = 5;

struct ImportedList {
    QString name;
    QList<store::Entry> entries;
};

struct ImportPlan {
    QList<store::Entry> currentList; // for the current list, after what it holds
    QList<ImportedList> newLists;    // in file order
    std::array<int, kSkipReasons> skipped{};

    int skippedTotal() const;
    int entriesTotal() const;
};

// What the folder holds before the import: its list names (as the folder lists them)
// and the entries of the current list.
ImportPlan plan(const ParseResult& file, const QStringList& listNames,
                const QList<store::Entry>& currentEntries);

// The link taken for a bookmark, or an empty text and the reason it is skipped.
QString linkFor(const Bookmark& bookmark, SkipReason& reason);
// A folder title as a list name that a typed name could be.
QString acceptableListName(const QString& title);

// The import into the current folder of the model: the bookmarks outside every folder
// are added to the current list, then each new list is made by the list command's rules
// and gets its entries through one batch add (one write). A name taken after all (by a
// file the folder does not list) gets the next free number. Stops at the first failure;
// what was added before it stays.
struct ImportOutcome {
    ImportPlan plan; // what was planned; skipped counts every bookmark left out
    int entriesAdded = 0;
    int listsAdded = 0;
    store::Error error;
};
ImportOutcome importInto(LinkModel& model, const ParseResult& file);

// --- export ---------------------------------------------------------------------------

struct ExportList {
    QString name;
    QList<store::Entry> entries;
};

// The lists of the folder dir, for an export: in the order the folder lists them, each
// with its pairs in file order (a last description without its link is left out).
store::Error readLists(const QString& dir, QList<ExportList>& out);

// A bookmark file with one folder per list, in order, each with its entries in order;
// a link that is not its own address form goes beside it, so that an import gives it
// back as it was.
QByteArray exportFile(const QList<ExportList>& lists);

} // namespace bookmarks

#pragma once
#include "store/fileops.h"
#include "store/listfile.h"

#include <QList>
#include <QString>

// What the operations of LinkModel report. The windows turn these into the boxes, texts
// and selections the user sees; the model shows nothing itself.

// Reading a list's entries.
enum class LoadStatus { Loaded, Missing, Failed };
struct LoadOutcome {
    LoadStatus status = LoadStatus::Loaded;
    store::Error error; // Failed
};

enum class AddStatus {
    Added,
    EmptyLink,        // "Du måste fylla i en länk/genväg!"
    Duplicate,        // "''<description>'' finns redan i listan!"
    SkippedDuplicate, // a duplicate in import mode: no word
    Failed,           // error: a text outside the code page, or the write failed
    NoList,           // no list is selected: "Du måste markera en lista!"; nothing written
};
struct AddOutcome {
    AddStatus status = AddStatus::Added;
    // What the two fields hold afterwards: empty after an add, otherwise the texts as
    // the routine tidied them (first line only, an empty description taking the link).
    store::Entry fields;
    int row = -1;       // Added: the entry's row
    store::Error error; // Failed
};

enum class ShowStatus { Nothing, Shown, Failed };
struct ShowOutcome {
    ShowStatus status = ShowStatus::Nothing; // Nothing: no row, or no pair of that description
    store::Entry entry;
    store::Error error;
};

enum class RemoveStatus {
    Nothing,     // the list is empty
    NoSelection, // "Du måste markera något att ta bort i listan!"
    ListMissing, // "Aktuell länklista kunde inte hittas!"
    Failed,      // error (long form)
    Removed,
};
struct RemoveOutcome {
    RemoveStatus status = RemoveStatus::Nothing;
    store::Error error;
    int neighbour = -1;           // Removed: the row to select (-1: none is left)
    bool selectNeighbour = false; // false during an edit
};

struct EditOutcome {
    RemoveOutcome removal;
    AddOutcome addition;        // not tried when the removal failed
    store::Error rollbackError; // writing the old content back failed (short form)
    int select = -1;            // the row to select afterwards, -1 for none
};

// A run of adds. Only the outcomes that the add routine would show a box for are kept,
// in order; last is the outcome of the last item, which leaves the fields as they are.
struct BatchOutcome {
    int added = 0;
    // The refusals that show the add routine's box, in order.
    QList<AddOutcome> reported;
    // The one write of the accepted pairs failed: nothing was added.
    store::Error writeError;
    bool any = false;
    AddOutcome last;
};

enum class NameCheck { Nothing, Refused, Fine };

enum class CommandStatus { Done, Taken, Failed };
struct CommandOutcome {
    CommandStatus status = CommandStatus::Done;
    store::Error error;
    int neighbour = -1;    // removals: the row to select next
    QString removedFolder; // removeFolder: the emptied folder, for removeFolderDir
};

struct RemovalCheck {
    enum Status { OnlyOne, NoSelection, Missing, Confirm } status = Confirm;
    // For the boxes: the list or folder to be removed, and (Missing) the path that was
    // not found, as they are shown (store::shownName).
    QString name;
    QString path;
};

// The search from the start (fromStart) or from the entry after the selected one.
struct SearchRequest {
    QString text;
    bool fromStart = true;
    int list = -1;       // selected row of lists()
    int entry = -1;      // selected row of entries()
    store::Entry fields; // what the two fields show now
};
struct SearchOutcome {
    // What the entry-by-entry walk would have shown on the way, in order: a list that
    // could not be read is selected (its loading reports the failure), and an entry
    // without its link line is reported with Error::pastEndOfFile().
    struct Step {
        enum Kind { SelectList, Error } kind = SelectList;
        int list = -1;
        store::Error error;
    };
    bool ran = false; // false: nothing to search, nothing changes
    QList<Step> steps;
    store::Entry fields;  // the fields before the final selection
    int list = -1;        // the list to select where the search stopped
    int entry = -1;       // the entry to select, -1 for none
    bool visited = false; // an entry was visited: the result is shown
    bool hit = false;
};

enum class SuperlinkStatus { FileCreated, Failed, NoKeyword, Found, NotFound };
struct SuperlinkOutcome {
    SuperlinkStatus status = SuperlinkStatus::NotFound;
    QString link; // Found (may be empty)
    store::Error error;
    bool readFailed = false; // Failed while reading (the fields were emptied before)
};

// The superlink file for the user's editor: open it, or it was made empty now (the next
// click opens it), or it cannot be had (a folder by its name, or the file could not be
// made).
struct SuperlinkFileOutcome {
    enum Status { Open, Created, Failed } status = Open;
    QString path; // Open
    store::Error error;
};

struct ClipboardDecision {
    enum Kind { Unchanged, NotALink, AlreadyListed, Add } kind = Unchanged;
    QString link; // Add
};

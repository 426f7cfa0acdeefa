#pragma once
#include "model/listboxmodel.h"
#include "model/outcomes.h"
#include "store/fileops.h"
#include "store/listfile.h"
#include "store/programfolder.h"

#include <QList>
#include <QString>
#include <functional>

// The program's lasting state and the operations on it, without a widget. The main
// window shows this state and the other windows work on it; every operation returns
// what happened, and the window that called it shows that with its own texts.
//
// The three ordered lists (folders, lists of the current folder, entries of the current
// list) are ListBoxModels that the main window's list boxes show as they are. What is
// selected in them is the windows' business: operations that act on "the selected
// entry" take its row.
class LinkModel {
public:
    explicit LinkModel(const QString& programFolder);

    const ProgramFolder& programFolder() const { return folder_; }

    // --- state ---------------------------------------------------------------------------
    ListBoxModel& folders() { return folders_; }
    ListBoxModel& lists() { return lists_; }
    ListBoxModel& entries() { return entries_; }
    const ListBoxModel& entries() const { return entries_; }

    // Full path of the current folder with a separator at its end; empty until a folder
    // has been selected.
    const QString& currentFolderPath() const { return currentFolderPath_; }
    // The current list's name; empty while none is selected.
    const QString& currentList() const { return currentList_; }
    // The file of a list of the current folder, and of the current list. An empty name
    // gives an empty path, which no file operation takes: ".ini" alone would be a
    // hidden file that no list shows.
    QString listPath(const QString& listName) const;
    QString currentListPath() const { return listPath(currentList_); }

    // The entry that "Kopiera" or "Klipp ut" saved; empty at start.
    const store::Entry& copied() const { return copied_; }
    void setCopied(const store::Entry& entry) { copied_ = entry; }
    bool canPaste() const { return !copied_.link.isEmpty(); }

    // Import mode: while a link import runs, the add routine skips a duplicate
    // description silently instead of reporting it.
    bool importMode() const { return importMode_; }
    void setImportMode(bool on) { importMode_ = on; }

    // True while an edit replaces an entry: the removal then selects no neighbour.
    bool editing() const { return editing_; }

    // The option "Minimera till trayfältet".
    bool trayOption() const { return trayOption_; }
    void setTrayOption(bool on) { trayOption_ = on; }

    // The last clipboard text the clipboard watcher has looked at.
    const QString& lastClipboardText() const { return lastClipboardText_; }

    // --- start-up, loading, settings --------------------------------------------------------
    // Moves list files of the old layout into Länkar/Standard. True when files moved
    // (the window then tells the user so).
    bool migrateOldLists();
    // Removes the temporary files that rewrites killed part-way left in the program
    // folder and in the folders of lists (only the program's own, none still written).
    void clearStaleTemporaryFiles() const;
    // Reads the folders under Länkar into folders(); makes "Standard" when there are none.
    void loadFolders();
    // Makes the folder of that row of folders() current: converts its old list files
    // and reads its lists into lists() (making "Standard-lista" when it has none).
    void selectFolder(int row);
    // Makes the list of that row of lists() current and reads its entries.
    LoadOutcome selectList(int row);
    // setup.ini: the tray option.
    void readSetup();
    store::Error writeSetup() const;
    // The orderly exit removes the deleted-links log.
    void removeDeletedLog() const;

    // --- entries ---------------------------------------------------------------------------
    // The add routine: fields cut at their first line break, an empty description
    // replaced by the link, the duplicate rule, then one pair appended to the current
    // list file and its description put at its sorted place. Without a current list it
    // writes nothing (NoList).
    AddOutcome add(const QString& description, const QString& link);
    // The show routine: the first pair in the list file whose description is that of
    // the entry at row.
    ShowOutcome show(int row) const;
    // The removal routine for the entry at row: logs shown (what the fields show) in
    // the deleted-links log, rewrites the list file without every pair of that
    // description, and names the neighbour to select.
    RemoveOutcome remove(int row, const store::Entry& shown);
    // The edit: the entry at row is removed (logging edited) and edited added in its
    // place; when the add refuses it, the list file gets its old content back.
    EditOutcome edit(int row, const store::Entry& edited);

    // A run of adds with the add routine's rules and outcomes, into the current list
    // (list empty) or into another list of the current folder. The accepted pairs
    // reach the file in one whole-file atomic write: the same bytes as one add after
    // the other. When that write fails the list stays as it was and the failure is
    // writeError, once, not one outcome per pair. progress(done, total) is called as
    // the items are checked. Without a list to add to, nothing is written and one NoList
    // is reported.
    BatchOutcome addBatch(const QList<store::Entry>& items, const QString& list = QString(),
                          const std::function<void(qsizetype, qsizetype)>& progress = {});

    // --- the list file on disk ---------------------------------------------------------
    // Another writer changed the current list's file (an add or removal of another copy of
    // the program, or an outside program that replaced the file): pairs that this model
    // added and the file no longer holds are appended again, and the entries are read
    // anew. Returns false when the file is as this model last left or read it.
    bool followDisk();
    // Pairs that another window took out of the current list's file on purpose: a later
    // followDisk does not append them again as lost.
    void forgetAdded(const QList<store::Entry>& pairs);
    // How many pairs followDisk and the writes have appended again so far.
    int pairsRestored() const { return restored_; }

    // --- folder and list commands ---------------------------------------------------------
    // A typed name: nothing to do (empty, or unchanged), refused, or fine.
    NameCheck checkName(const QString& name, const QString& old = QString()) const;
    // The error a refused name is reported with: the one the file system gives.
    static store::Error refusedNameError();
    // Each returns Taken, Failed (with the error) or Done.
    CommandOutcome createList(const QString& name); // put at the top of lists()
    CommandOutcome renameList(int row, const QString& name);
    CommandOutcome createFolder(const QString& name); // put at the top of folders()
    CommandOutcome renameFolder(int row, const QString& name);
    // The checks before a removal is confirmed, then the removal.
    RemovalCheck canRemoveList(int row) const;
    CommandOutcome removeList(int row); // neighbour: the list to select
    RemovalCheck canRemoveFolder(int row) const;
    // Removes the lists of the folder at row (stops at the first failure), and takes the
    // row out of folders() (neighbour: the folder to select). For the current folder,
    // lists() is emptied and no list is current.
    CommandOutcome removeFolder(int row);
    // Removes the folder that removeFolder emptied; one that still holds other files
    // stays on disk and the error says why.
    store::Error removeFolderDir(const QString& path) const;

    // --- search -----------------------------------------------------------------------------
    SearchOutcome search(const SearchRequest& request);

    // --- superlinks, clipboard ------------------------------------------------------------
    // Is typed a keyword of the superlink file? False when it cannot be read.
    bool superlinkMatches(const QString& typed) const;
    SuperlinkOutcome lookupSuperlink(const QString& keyword);
    // The superlink file to hand to the editor; a missing one is created empty.
    SuperlinkFileOutcome superlinkFileToEdit() const;
    // The clipboard watcher's decision on the clipboard text now.
    ClipboardDecision clipboardChanged(const QString& text);
    // The watcher starts: the clipboard's text then is not captured.
    void startWatching(const QString& text) { lastClipboardText_ = text; }

private:
    struct Checked;
    Checked check(const QString& description, const QString& link, const ListBoxModel& against) const;

    ProgramFolder folder_;
    ListBoxModel folders_{false};
    ListBoxModel lists_{true};
    ListBoxModel entries_{true};
    QString currentFolderPath_;
    QString currentList_;
    store::Entry copied_;
    bool importMode_ = false;
    // The add routine's appends to the chosen list: the file stays open between them,
    // and the next add to the same unchanged file skips the look at the file's end.
    store::Appender appender_;
    // The current list's file as this model's last write or read left it, and the pairs
    // it added to it since the list was chosen (the latest 10,000, less those it removed):
    // a replacement of the file by a program that takes no lock may have dropped some.
    store::FileState diskState_;
    QList<store::Entry> addedSince_;
    int restored_ = 0;
    void forgetDiskState();
    void trackAdded(const QList<store::Entry>& pairs);
    // Takes now as the current list's file's state; when now is another file than the
    // one this model last saw, the pairs of addedSince_ that it lacks are appended again.
    void restoreLostAdds(const store::FileState& now);
    bool editing_ = false;
    bool trayOption_ = true;
    QString lastClipboardText_;
};

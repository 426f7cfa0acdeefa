// The commands that create, rename and remove lists and folders.
#include "model/linkmodel.h"

#include "store/names.h"
#include "store/nativename.h"

#include <cerrno>

namespace {

CommandOutcome failed(const store::Error& err)
{
    return {CommandStatus::Failed, err, -1, {}};
}

// Each command returns this before its first change on disk, so nothing has to be undone.
const CommandOutcome kTaken{CommandStatus::Taken, {}, -1, {}};

// The row that moves up into the place of a removed one, or the new last row when the
// removed one was last.
int neighbourOf(int removed, int remaining)
{
    // Removing row 2 and leaving 5 gives 2; removing row 4 and leaving 4 gives 3; removing the
    // only row gives -1, raised to 0.
    const int at = removed < remaining ? removed : removed - 1;
    return at < 0 ? 0 : at;
}

// The folder of a row of the folders, as selectFolder makes it current: with a separator
// at its end.
QString folderPath(const QString& links, const QString& name)
{
    // The separator matters: the result is compared as a string with currentFolderPath_.
    return store::joinPath(links, name) + QLatin1Char('/');
}

} // namespace

store::Error LinkModel::refusedNameError()
{
    return store::Error::fromErrno(store::refusedNameErrorCode());
}

NameCheck LinkModel::checkName(const QString& name, const QString& old) const
{
    if (name.isEmpty() || name == old)
        return NameCheck::Nothing;
    // A name that could reach outside its folder is refused as the file system would
    // refuse it, before any path is built from it.
    return store::isAcceptableName(name) ? NameCheck::Fine : NameCheck::Refused;
}

CommandOutcome LinkModel::createList(const QString& name)
{
    const QString file = name + QStringLiteral(".ini");
    if (store::existsIn(currentFolderPath_, file))
        return kTaken;
    if (const store::Error err = store::createEmptyFile(store::joinPath(currentFolderPath_, file));
        err.failed())
        return failed(err);
    // Inserted only once the file exists, and at the top: every row number taken before this is
    // now one higher.
    lists_.insert(0, name);
    return {};
}

CommandOutcome LinkModel::renameList(int row, const QString& name)
{
    const QString file = name + QStringLiteral(".ini");
    if (store::existsIn(currentFolderPath_, file))
        return kTaken;
    const QString from = listPath(lists_.at(row));
    // The copy comes first, so the content is under the new name before the old file goes. If the
    // removal then fails, both files exist and the row keeps the old name.
    if (const store::Error err = store::copyFile(from, store::joinPath(currentFolderPath_, file));
        err.failed())
        return failed(err);
    if (const store::Error err = store::removeFile(from); err.failed())
        return failed(err);
    // Has to run before setText, while the row still holds the old name.
    if (currentList_ == lists_.at(row)) {
        currentList_ = name;
        // The remembered state describes the old file. Kept, it would make the copy look like a
        // replacement from outside to restoreLostAdds.
        forgetDiskState();
    }
    lists_.setText(row, name);
    return {};
}

CommandOutcome LinkModel::createFolder(const QString& name)
{
    const QString links = folder_.links();
    if (store::existsIn(links, name))
        return kTaken;
    if (const store::Error err = store::makeDir(store::joinPath(links, name)); err.failed())
        return failed(err);
    folders_.insert(0, name);
    return {};
}

CommandOutcome LinkModel::renameFolder(int row, const QString& name)
{
    if (row < 0 || row >= folders_.count())
        return failed(store::Error::fromErrno(ENOENT));
    const QString links = folder_.links();
    if (store::existsIn(links, name))
        return kTaken;
    const QString to = store::joinPath(links, name);
    // Worked out while the row still has its old name; after setText the comparison would fail and
    // the current path would go on naming the old folder.
    const bool current = folderPath(links, folders_.at(row)) == currentFolderPath_;
    if (const store::Error err = store::renamePath(store::resolve(links, folders_.at(row)), to); err.failed())
        return failed(err);
    folders_.setText(row, name);
    if (current)
        currentFolderPath_ = to + QLatin1Char('/');
    return {};
}

RemovalCheck LinkModel::canRemoveList(int row) const
{
    RemovalCheck c;
    // Asked before the row is looked at: with a single list the answer is OnlyOne even when no row
    // is selected.
    if (lists_.count() == 1) {
        c.status = RemovalCheck::OnlyOne;
        return c;
    }
    if (row < 0 || row >= lists_.count()) {
        c.status = RemovalCheck::NoSelection;
        return c;
    }
    const QString path = listPath(lists_.at(row));
    c.name = store::shownName(lists_.at(row));
    c.path = store::shownName(path);
    // Name and path are already filled in, so a Missing answer can still tell which list it is
    // about.
    if (!store::exists(path))
        c.status = RemovalCheck::Missing;
    return c;
}

CommandOutcome LinkModel::removeList(int row)
{
    const bool valid = row >= 0 && row < lists_.count();
    if (const store::Error err = store::removeFile(listPath(valid ? lists_.at(row) : QString()));
        err.failed())
        return failed(err);
    if (valid)
        lists_.remove(row);
    CommandOutcome o;
    // The count is taken after the removal, as neighbourOf expects: removing row 3 of 4 calls it
    // with 3 and 3, which gives row 2.
    o.neighbour = neighbourOf(row, lists_.count());
    return o;
}

RemovalCheck LinkModel::canRemoveFolder(int row) const
{
    RemovalCheck c;
    if (folders_.count() == 1) {
        c.status = RemovalCheck::OnlyOne;
        return c;
    }
    if (row < 0 || row >= folders_.count()) {
        c.status = RemovalCheck::NoSelection;
        return c;
    }
    const QString path = folderPath(folder_.links(), folders_.at(row));
    c.name = store::shownName(folders_.at(row));
    c.path = store::shownName(path);
    // A plain file of that name counts as missing too.
    if (!store::isDir(path))
        c.status = RemovalCheck::Missing;
    return c;
}

// Deletes the folder's list files and its row, but not the directory, whose path goes back in
// removedFolder for removeFolderDir. A file that cannot be removed ends the work with the row
// still there; the lists deleted before it stay deleted.
CommandOutcome LinkModel::removeFolder(int row)
{
    if (row < 0 || row >= folders_.count())
        return failed(store::Error::fromErrno(ENOENT));
    const QString removedFolder = folderPath(folder_.links(), folders_.at(row));
    if (removedFolder == currentFolderPath_) {
        for (int i = 0; i < lists_.count(); ++i)
            if (const store::Error err = store::removeFile(listPath(lists_.at(i))); err.failed())
                return failed(err);
        // Emptied only after every file is gone. Current list, appender and disk state follow,
        // since they all refer to a list that no longer exists.
        lists_.setAll({});
        currentList_.clear();
        appender_.release();
        forgetDiskState();
    } else {
        // Another folder's lists, as selecting it would list them.
        for (const QString& file : store::listFiles(removedFolder, QStringLiteral("*.ini")))
            if (const store::Error err = store::removeFile(store::joinPath(removedFolder, file)); err.failed())
                return failed(err);
    }
    folders_.remove(row);
    CommandOutcome o;
    o.neighbour = neighbourOf(row, folders_.count());
    o.removedFolder = removedFolder;
    return o;
}

store::Error LinkModel::removeFolderDir(const QString& path) const
{
    return store::removeDir(path);
}

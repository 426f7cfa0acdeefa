// Loading, settings and the entry operations: add, show, remove, edit, batch add.
#include "model/linkmodel.h"

#include "text/cp1252.h"
#include "store/names.h"
#include "store/setup.h"

#include <QSet>

#include <cerrno>
#include <vector>

namespace {

// A field is one line in the list file: a text with a line break keeps its first line.
QString firstLine(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return text.left(i);
    }
    return text;
}

const QString kStandard = QStringLiteral("Standard");

} // namespace

LinkModel::LinkModel(const QString& programFolder) : folder_(programFolder)
{
}

QString LinkModel::listPath(const QString& listName) const
{
    if (listName.isEmpty())
        return QString();
    return store::resolve(currentFolderPath_, listName + QStringLiteral(".ini"));
}

// --- start-up, loading, settings ----------------------------------------------------------

bool LinkModel::migrateOldLists()
{
    QString links = folder_.links();
    if (!store::exists(links)) {
        links = store::joinPath(folder_.path(), QStringLiteral("Länkar"));
        if (store::makeDir(links).failed())
            return false;
    }
    const QStringList old = store::listFiles(folder_.path(), QStringLiteral("*.lnk"));
    if (old.isEmpty())
        return false;
    QString standard = store::resolve(links, kStandard);
    if (!store::exists(standard)) {
        standard = store::joinPath(links, kStandard);
        if (store::makeDir(standard).failed())
            return false;
    }
    // The first failure ends the migration; it is tried again at the next start.
    for (const QString& name : old) {
        const QString from = store::joinPath(folder_.path(), name);
        if (store::copyFile(from, store::resolve(standard, name)).failed())
            return false;
        if (store::removeFile(from).failed())
            return false;
    }
    return true;
}

void LinkModel::clearStaleTemporaryFiles() const
{
    store::removeStaleTemporaryFiles(folder_.path());
    for (const QString& name : store::listDirs(folder_.links()))
        store::removeStaleTemporaryFiles(store::joinPath(folder_.links(), name));
}

void LinkModel::loadFolders()
{
    QString links = folder_.links();
    bool failed = false;
    if (!store::exists(links)) {
        links = store::joinPath(folder_.path(), QStringLiteral("Länkar"));
        failed = store::makeDir(links).failed();
    }
    QStringList names;
    if (!failed) {
        names = store::listDirs(links);
        names.removeAll(QString());
        if (names.isEmpty()) {
            failed = store::makeDir(store::joinPath(links, kStandard)).failed();
            names.append(kStandard);
        }
    }
    // A failure is not reported: the single folder "Standard" is shown all the same.
    if (failed)
        names = QStringList{kStandard};
    folders_.setAll(names);
}

void LinkModel::selectFolder(int row)
{
    if (row < 0 || row >= folders_.count())
        return;
    currentFolderPath_ = store::joinPath(folder_.links(), folders_.at(row)) + QLatin1Char('/');
    currentList_.clear();
    appender_.release();
    forgetDiskState();
    // Lists of the earlier extension become .ini lists unless a list of that name exists.
    for (const QString& name : store::listFiles(currentFolderPath_, QStringLiteral("*.lnk"))) {
        const QString base = name.left(name.size() - 4);
        if (store::existsIn(currentFolderPath_, base + QStringLiteral(".ini")))
            continue;
        const QString from = store::joinPath(currentFolderPath_, name);
        if (!store::copyFile(from, store::joinPath(currentFolderPath_, base + QStringLiteral(".ini")))
                 .failed())
            (void)store::removeFile(from);
    }
    QStringList names = store::listFiles(currentFolderPath_, QStringLiteral("*.ini"));
    for (QString& name : names)
        name.chop(4);
    if (names.isEmpty()) {
        (void)store::createEmptyFile(
            store::joinPath(currentFolderPath_, QStringLiteral("Standard-lista.ini")));
        names.append(QStringLiteral("Standard-lista"));
    }
    lists_.setAll(names);
}

LoadOutcome LinkModel::selectList(int row)
{
    LineBytes descriptions = entries_.takeBytes();
    appender_.release();
    forgetDiskState();
    if (row < 0 || row >= lists_.count()) {
        currentList_.clear();
        return {};
    }
    currentList_ = lists_.at(row);
    const QString path = currentListPath();
    if (!store::isFile(path) && !store::exists(path))
        return {LoadStatus::Missing, {}};
    // Looked at before the read: a change during the read then shows as one later.
    const store::FileState state = store::fileState(path);
    if (const store::Error err = store::readDescriptions(path, descriptions); err.failed())
        return {LoadStatus::Failed, err};
    diskState_ = state;
    entries_.setAllBytes(std::move(descriptions));
    return {};
}

void LinkModel::readSetup()
{
    if (const std::optional<bool> on = setup::readTrayOption(folder_.setupIni()))
        trayOption_ = *on;
}

store::Error LinkModel::writeSetup() const
{
    return setup::writeTrayOption(folder_.setupIni(), trayOption_);
}

void LinkModel::removeDeletedLog() const
{
    (void)store::removeFile(folder_.deletedLog());
}

// --- entries --------------------------------------------------------------------------------

// A pair as the add routine takes it, and whether it may go into the list.
struct LinkModel::Checked {
    AddOutcome outcome; // status Added: it may
};

LinkModel::Checked LinkModel::check(const QString& description, const QString& link,
                                    const ListBoxModel& against) const
{
    Checked c;
    AddOutcome& o = c.outcome;
    o.fields = {firstLine(description), firstLine(link)};
    if (o.fields.description.isEmpty())
        o.fields.description = o.fields.link;
    if (o.fields.link.isEmpty()) {
        o.status = AddStatus::EmptyLink;
        return c;
    }
    if (against.containsIgnoringCase(o.fields.description)) {
        o.status = importMode_ ? AddStatus::SkippedDuplicate : AddStatus::Duplicate;
        return c;
    }
    // A text the list file's code page cannot hold is refused, never written as '?'.
    if (!cp1252::canEncode(o.fields.description) || !cp1252::canEncode(o.fields.link)) {
        o.status = AddStatus::Failed;
        o.error = store::Error::fromErrno(EILSEQ);
    }
    return c;
}

AddOutcome LinkModel::add(const QString& description, const QString& link)
{
    AddOutcome o = check(description, link, entries_).outcome;
    if (o.status != AddStatus::Added)
        return o;
    if (currentList_.isEmpty()) {
        o.status = AddStatus::NoList;
        return o;
    }
    if (const store::Error err =
            store::appendEntryIn(currentFolderPath_, currentList_ + QStringLiteral(".ini"),
                                 o.fields.description, o.fields.link, &appender_);
        err.failed()) {
        o.status = AddStatus::Failed;
        o.error = err;
        return o;
    }
    trackAdded({o.fields});
    restoreLostAdds(appender_.state());
    o.row = entries_.add(o.fields.description);
    o.fields = {};
    return o;
}

ShowOutcome LinkModel::show(int row) const
{
    ShowOutcome o;
    if (row < 0 || row >= entries_.count())
        return o;
    bool found = false;
    if (const store::Error err = store::findEntry(currentListPath(), entries_.at(row), o.entry, found);
        err.failed()) {
        o.status = ShowStatus::Failed;
        o.error = err;
        return o;
    }
    o.status = found ? ShowStatus::Shown : ShowStatus::Nothing;
    return o;
}

RemoveOutcome LinkModel::remove(int row, const store::Entry& shown)
{
    RemoveOutcome o;
    if (entries_.count() == 0)
        return o;
    if (row < 0 || row >= entries_.count()) {
        o.status = RemoveStatus::NoSelection;
        return o;
    }
    const QString path = currentListPath();
    if (!store::exists(path)) {
        o.status = RemoveStatus::ListMissing;
        return o;
    }
    auto fail = [&o](const store::Error& err) {
        o.status = RemoveStatus::Failed;
        o.error = err;
        return o;
    };
    // The log keeps what the fields show at the moment of the removal.
    if (!cp1252::canEncode(shown.description) || !cp1252::canEncode(shown.link))
        return fail(store::Error::fromErrno(EILSEQ));
    if (const store::Error err = store::appendToFile(
            folder_.deletedLog(), store::encodeLines({shown.description, shown.link, QString()}));
        err.failed())
        return fail(err);
    restoreLostAdds(store::fileState(path));
    const QString description = entries_.at(row);
    if (const store::Error err = store::removeEntries(path, description, nullptr, &diskState_); err.failed())
        return fail(err);
    addedSince_.removeIf([&](const store::Entry& e) { return e.description == description; });
    entries_.remove(row);
    o.status = RemoveStatus::Removed;
    o.selectNeighbour = !editing_;
    if (o.selectNeighbour) {
        const int n = entries_.count();
        o.neighbour = row < n ? row : row - 1;
    }
    return o;
}

EditOutcome LinkModel::edit(int row, const store::Entry& edited)
{
    EditOutcome o;
    // The list as it stands, so that an edited pair the add routine refuses (its
    // description belongs to another entry) does not cost the entry it replaces.
    const QString path = currentListPath();
    QByteArray before;
    const bool haveBefore = !store::readFile(path, before).failed();
    const QString selected = row >= 0 && row < entries_.count() ? entries_.at(row) : QString();

    editing_ = true;
    o.removal = remove(row, edited);
    // A removal that failed (the log or the list could not be written) leaves the entry
    // as it was: adding the edited pair beside it would make two of it.
    if (o.removal.status == RemoveStatus::Failed) {
        editing_ = false;
        return o;
    }
    o.addition = add(edited.description, edited.link);
    editing_ = false;

    const bool removed = o.removal.status == RemoveStatus::Removed;
    const bool added = o.addition.status == AddStatus::Added;
    if (!added && removed && haveBefore) {
        if (const store::Error err = store::putBackEntries(path, before, selected, &diskState_); err.failed())
            o.rollbackError = err;
        else
            entries_.add(selected);
    }
    o.select = added ? o.addition.row : -1;
    return o;
}

// --- the list file on disk -------------------------------------------------------------------

void LinkModel::forgetDiskState()
{
    diskState_ = {};
    addedSince_.clear();
}

void LinkModel::trackAdded(const QList<store::Entry>& pairs)
{
    // The latest ones only: a replacement from outside takes away what was added while
    // it was being made, the last few; a large import is not held twice in memory.
    constexpr qsizetype kTracked = 10000;
    addedSince_ += pairs.mid(qMax<qsizetype>(0, pairs.size() - kTracked));
    if (addedSince_.size() > kTracked)
        addedSince_.remove(0, addedSince_.size() - kTracked);
}

void LinkModel::restoreLostAdds(const store::FileState& now)
{
    // Only a file put in the place of the one this model wrote to can lack its pairs: the
    // program's own writers read the file under its lock and keep what others added.
    if (diskState_.valid && !now.sameFile(diskState_) && !addedSince_.isEmpty()) {
        int appended = 0;
        store::FileState after;
        if (!store::appendMissingEntries(currentListPath(), addedSince_, &appended, &after).failed()) {
            restored_ += appended;
            diskState_ = after;
            return;
        }
    }
    diskState_ = now;
}

void LinkModel::forgetAdded(const QList<store::Entry>& pairs)
{
    for (const store::Entry& e : pairs)
        addedSince_.removeOne(e);
}

bool LinkModel::followDisk()
{
    if (currentList_.isEmpty())
        return false;
    const QString path = currentListPath();
    const store::FileState now = store::fileState(path);
    if (!now.valid || now == diskState_)
        return false;
    restoreLostAdds(now);
    const store::FileState state = store::fileState(path);
    LineBytes descriptions;
    // A file that cannot be read now keeps the entries shown.
    if (store::readDescriptions(path, descriptions).failed())
        return false;
    entries_.setAllBytes(std::move(descriptions));
    diskState_ = state;
    return true;
}

namespace {

// After a failed write nothing of the run is in the file: every accepted item fails
// with the error, and so does a duplicate of an accepted one, which one add after the
// other would have tried to write as well. Returns which items the write took down;
// the failure is told once for all of them (BatchOutcome::writeError).
std::vector<bool> failAccepted(QList<AddOutcome>& outcomes, const store::Error& err)
{
    std::vector<bool> inFailedWrite(size_t(outcomes.size()), false);
    QSet<QString> failed;
    for (const AddOutcome& o : std::as_const(outcomes))
        if (o.status == AddStatus::Added)
            failed.insert(o.fields.description.toLower());
    for (qsizetype i = 0; i < outcomes.size(); ++i) {
        AddOutcome& o = outcomes[i];
        const bool duplicate = o.status == AddStatus::Duplicate || o.status == AddStatus::SkippedDuplicate;
        if (o.status == AddStatus::Added || (duplicate && failed.contains(o.fields.description.toLower()))) {
            o.status = AddStatus::Failed;
            o.error = err;
            inFailedWrite[size_t(i)] = true;
        }
    }
    return inFailedWrite;
}

// What a run reports: the count of adds, the outcomes that show a box, and the last.
BatchOutcome summary(QList<AddOutcome>& outcomes, const std::vector<bool>& inFailedWrite)
{
    BatchOutcome result;
    for (qsizetype i = 0; i < outcomes.size(); ++i) {
        AddOutcome& o = outcomes[i];
        if (o.status == AddStatus::Added) {
            ++result.added;
            o.fields = {};
        } else if (o.status != AddStatus::SkippedDuplicate
                   && (inFailedWrite.empty() || !inFailedWrite[size_t(i)])) {
            result.reported.append(o);
        }
    }
    if (!outcomes.isEmpty()) {
        result.any = true;
        result.last = outcomes.last();
    }
    return result;
}

} // namespace

BatchOutcome LinkModel::addBatch(const QList<store::Entry>& items, const QString& list,
                                 const std::function<void(qsizetype, qsizetype)>& progress)
{
    const bool current = list.isEmpty() || list == currentList_;
    const QString name = current ? currentList_ : list;
    if (name.isEmpty()) {
        // No list to add to: nothing is written, and the refusal is told once.
        BatchOutcome result;
        if (!items.isEmpty()) {
            AddOutcome refused;
            refused.status = AddStatus::NoList;
            refused.fields = items.last();
            result.reported.append(refused);
            result.any = true;
            result.last = refused;
        }
        return result;
    }
    // Another list's descriptions are read from its file for the duplicate rule.
    ListBoxModel other(true);
    if (!current) {
        LineBytes descriptions;
        (void)store::readDescriptions(listPath(name), descriptions);
        other.setAllBytes(std::move(descriptions));
    }
    ListBoxModel& target = current ? entries_ : other;

    // Every item is checked as the add routine checks it, against the list with the
    // earlier items of the run in it.
    QList<AddOutcome> outcomes;
    outcomes.reserve(items.size());
    QList<store::Entry> accepted;
    target.beginBatch();
    for (qsizetype i = 0; i < items.size(); ++i) {
        AddOutcome o = check(items[i].description, items[i].link, target).outcome;
        if (o.status == AddStatus::Added) {
            accepted.append(o.fields);
            target.add(o.fields.description);
        }
        outcomes.append(std::move(o));
        if (progress)
            progress(i + 1, items.size());
    }
    // The accepted pairs reach the file in one write.
    std::vector<bool> inFailedWrite;
    store::Error writeError;
    if (!accepted.isEmpty()) {
        if (current)
            restoreLostAdds(store::fileState(listPath(name)));
        store::FileState after;
        writeError = store::appendEntriesIn(currentFolderPath_, name + QStringLiteral(".ini"), accepted, &after);
        if (current && !writeError.failed()) {
            diskState_ = after;
            trackAdded(accepted);
        }
        if (writeError.failed()) {
            inFailedWrite = failAccepted(outcomes, writeError);
            target.setAll(QStringList(target.items().mid(0, target.count() - accepted.size())));
        }
    }
    target.endBatch();
    BatchOutcome result = summary(outcomes, inFailedWrite);
    result.writeError = writeError;
    return result;
}

/*
 * Reads the pairs of one folder's lists, and removes or relinks them in the list files once the
 * old pair is in the deleted-links log. A pair is found either by its text (remove, updateLink) or
 * by its byte offset (removeAt); offsets mean something only in the very bytes a scan saw, so
 * removeAt compares size and fingerprint before using them. The folder is fixed at construction
 * while the model's current folder and list can move on, so both removals compare the two to learn
 * whether the main window's model is concerned.
 */
#include "model/folderlinks.h"

#include "store/names.h"
#include "text/cp1252.h"
#include "text/linereader.h"

#include <QHash>
#include <algorithm>
#include <cerrno>

size_t listFingerprint(QByteArrayView bytes)
{
    // The seed is fixed so that equal bytes give equal values at each call. Different bytes can
    // still collide, which is why the size is compared beside it.
    return qHash(bytes, size_t(0x4c76));
}

QString FolderLinks::pathOf(const QString& list) const
{
    return store::resolve(folder_, list + QStringLiteral(".ini"));
}

store::Error FolderLinks::read(QList<FolderEntry>& out) const
{
    out.clear();
    for (const QString& file : store::listFiles(folder_, QStringLiteral("*.ini"))) {
        store::ListContent content;
        // On an error out keeps the pairs of the lists read before it, so the error has to be
        // looked at first.
        if (const store::Error err = store::readEntries(store::joinPath(folder_, file), content); err.failed())
            return err;
        const QString list = file.chopped(4);
        out.reserve(out.size() + content.entries.size());
        for (store::Entry& e : content.entries)
            out.append(FolderEntry{list, std::move(e)});
    }
    return {};
}

store::Error FolderLinks::logPair(const store::Entry& pair) const
{
    // Refused before anything is written; the callers then give up their change too, so no pair
    // leaves a list without a readable copy in the log.
    if (!cp1252::canEncode(pair.description) || !cp1252::canEncode(pair.link))
        return store::Error::fromErrno(EILSEQ);
    return store::appendToFile(model_.programFolder().deletedLog(),
                               store::encodeLines({pair.description, pair.link, QString()}));
}

int FolderLinks::shownRow(const FolderEntry& e) const
{
    // Plain string comparison: folder_ has to be spelled as selectFolder spells the current path,
    // with the separator at its end.
    if (folder_ != model_.currentFolderPath() || e.list != model_.currentList())
        return -1;
    const ListBoxModel& entries = model_.entries();
    for (int row = 0; row < entries.count(); ++row)
        if (entries.at(row) == e.entry.description)
            return row;
    return -1;
}

RemoveOutcome FolderLinks::remove(const FolderEntry& e)
{
    // The list the main window shows goes through its own removal, which keeps the
    // entry list in step.
    if (const int row = shownRow(e); row >= 0)
        return model_.remove(row, e.entry);
    RemoveOutcome o;
    const QString path = pathOf(e.list);
    if (!store::exists(path)) {
        o.status = RemoveStatus::ListMissing;
        return o;
    }
    store::Error err = logPair(e.entry);
    if (!err.failed())
        err = store::removeEntries(path, e.entry.description);
    o.status = err.failed() ? RemoveStatus::Failed : RemoveStatus::Removed;
    o.error = err;
    return o;
}

bool FolderLinks::stillAsRead(const ListAsRead& read) const
{
    QByteArray bytes;
    return !store::readFile(pathOf(read.list), bytes).failed() && bytes.size() == read.size
           && listFingerprint(bytes) == read.fingerprint;
}

PlacedOutcome FolderLinks::removeAt(const ListAsRead& read, QList<qint64> places)
{
    PlacedOutcome o;
    const QString path = pathOf(read.list);
    if (!store::exists(path)) {
        o.status = PlacedStatus::Changed;
        return o;
    }
    std::sort(places.begin(), places.end());
    // Ascending, distinct offsets let one forward pass copy the gaps between the pairs. A repeated
    // offset would fall below from and be taken for a change.
    places.erase(std::unique(places.begin(), places.end()), places.end());
    QList<store::Entry> removed;
    bool changed = false;
    const store::Error err = store::rewriteFile(
        path, [&](const QByteArray& content, std::optional<QByteArray>& next) {
            // Compared inside the rewrite, on the content about to be replaced: an earlier
            // stillAsRead could be out of date by now.
            changed = content.size() != read.size || listFingerprint(content) != read.fingerprint;
            if (changed)
                return store::Error();
            const QByteArrayView bytes(content);
            QByteArray kept;
            kept.reserve(content.size());
            QByteArray log;
            qsizetype from = 0;
            for (const qint64 at : std::as_const(places)) {
                // An offset past the end is cut to the size, which keeps the slice valid; the end
                // check below then reports it as a change.
                LineReader reader(bytes.sliced(std::min<qsizetype>(at, bytes.size())));
                const QByteArrayView description = reader.next();
                // Not a pair of the reading: nothing is taken on a guess.
                if (at < from || reader.atEnd()) {
                    changed = true;
                    return store::Error();
                }
                const QByteArrayView link = reader.next();
                // With "A", "x", "B", "y" on CR LF lines and place 6, bytes 0 to 5 are kept, the
                // reader passes 6 bytes, and from becomes 12, the end of the file.
                kept.append(bytes.sliced(from, at - from));
                from = at + reader.position();
                log.append(description).append("\r\n").append(link).append("\r\n\r\n");
                removed.append({cp1252::decode(description), cp1252::decode(link)});
            }
            kept.append(bytes.sliced(from));
            // One write logs all the pairs, and next is set only after it: a log that fails leaves
            // the list alone.
            if (const store::Error e = store::appendToFile(model_.programFolder().deletedLog(), log); e.failed())
                return e;
            next = std::move(kept);
            return store::Error();
        });
    if (err.failed()) {
        o.status = PlacedStatus::Failed;
        o.error = err;
    } else if (changed) {
        o.status = PlacedStatus::Changed;
    } else if (folder_ == model_.currentFolderPath() && read.list == model_.currentList()) {
        // The model appends pairs it added again when it finds its file replaced; those removed
        // here must leave that memory, or they could come back.
        model_.forgetAdded(removed);
    }
    return o;
}

UpdateOutcome FolderLinks::updateLink(const FolderEntry& e, const QString& newLink)
{
    UpdateOutcome o;
    auto fail = [&o](const store::Error& err) {
        o.status = UpdateStatus::Failed;
        o.error = err;
        return o;
    };
    // A line break would split the link in two and shift every later description and link by one
    // line.
    if (newLink.contains(QLatin1Char('\r')) || newLink.contains(QLatin1Char('\n')) || newLink.isEmpty())
        return fail(store::Error::fromErrno(EINVAL));
    if (!cp1252::canEncode(newLink))
        return fail(store::Error::fromErrno(EILSEQ));
    const QString path = pathOf(e.list);
    QByteArray bytes;
    if (const store::Error err = store::readFile(path, bytes); err.failed())
        return fail(err);
    store::ListContent content = store::parseEntries(bytes);
    bool found = false;
    QStringList lines;
    lines.reserve(content.entries.size() * 2 + 1);
    for (store::Entry& pair : content.entries) {
        // Both texts must match, so a pair of the same description with another link keeps its
        // link; identical pairs all get the new one.
        if (pair.description == e.entry.description && pair.link == e.entry.link) {
            pair.link = newLink;
            found = true;
        }
        lines << pair.description << pair.link;
    }
    if (!found) {
        o.status = UpdateStatus::Gone;
        return o;
    }
    // A last description without a link line is carried over, or the rewrite would lose it.
    if (content.hasUnpaired)
        lines << content.unpairedDescription;
    if (const store::Error err = logPair(e.entry); err.failed())
        return fail(err);
    if (const store::Error err = store::writeFileAtomically(path, store::encodeLines(lines)); err.failed())
        return fail(err);
    return o;
}

/*
 * Reads, searches and changes list files by walking their bytes in pairs of lines. Searches and
 * removals compare undecoded bytes with the Windows-1252 form of the description. A single pair
 * goes through appendToFile, while the other changes give rewriteFile a callback that gets the
 * present bytes and sets next to the whole new content. withEntriesAppended and removeEntriesFrom
 * build that content in memory, and putBackEntries runs the same removal again to recognise a file
 * that removeEntries left.
 */
#include "store/listfile.h"

#include "text/cp1252.h"
#include "text/linereader.h"
#include "text/pairreader.h"
#include "store/names.h"

#include <QSet>

#include <cerrno>
#include <cstring>

namespace store {

QStringList parseDescriptions(QByteArrayView data)
{
    QStringList out;
    // The link is looked up again when the entry is shown.
    for (PairReader reader(data); !reader.atEnd();)
        out.append(cp1252::decode(reader.next().first));
    return out;
}

Error readDescriptions(const QString& path, LineBytes& out)
{
    // Read in parts, never held whole: the lines as LineReader reads them, found across
    // the parts' boundaries, and every other one kept.
    out.clear();
    qsizetype line = 0;
    PartLineReader lines([&](QByteArrayView text) {
        if (line++ % 2 == 0)
            out.append(text);
    });
    const Error err = readFileInParts(path, [&](QByteArrayView part) { lines.feed(part); });
    if (err.failed()) {
        // Lines of the parts read before the failure may already be in out; the caller must not
        // take them for a whole list.
        out.clear();
        return err;
    }
    // A last line without CR is known to be complete only when no more data follows, so out may
    // lack it before this call.
    lines.finish();
    return {};
}

ListContent parseEntries(QByteArrayView data)
{
    ListContent content;
    for (PairReader reader(data); !reader.atEnd();) {
        const PairReader::Pair p = reader.next();
        if (!p.complete) {
            // Only the last line can lack its partner, so the reading is over here: "a", "b", "c"
            // give one entry and "c" unpaired.
            content.hasUnpaired = true;
            content.unpairedDescription = cp1252::decode(p.first);
            break;
        }
        content.entries.append(Entry{cp1252::decode(p.first), cp1252::decode(p.second)});
    }
    return content;
}

Error readEntries(const QString& path, ListContent& out)
{
    out = ListContent();
    QByteArray data;
    if (Error err = readFile(path, data); err.failed())
        return err;
    out = parseEntries(data);
    return {};
}

Error findEntry(const QString& path, const QString& description, Entry& out, bool& found)
{
    found = false;
    QByteArray data;
    if (Error err = readFile(path, data); err.failed())
        return err;
    return findEntryIn(data, description, out, found);
}

Error findEntryIn(QByteArrayView data, const QString& description, Entry& out, bool& found)
{
    found = false;
    // A text outside the code page cannot stand in the file.
    const bool encodable = cp1252::canEncode(description);
    const QByteArray wanted = cp1252::encode(description);
    // A description that cannot be encoded still walks the file, so a half pair at its end is
    // reported as an error and not as a plain miss. A match returns at once and never sees that
    // half pair.
    for (PairReader reader(data); !reader.atEnd();) {
        const PairReader::Pair p = reader.next();
        if (!p.complete)
            return Error::pastEndOfFile();
        if (encodable && p.first == QByteArrayView(wanted)) {
            out = Entry{cp1252::decode(p.first), cp1252::decode(p.second)};
            found = true;
            return {};
        }
    }
    return {};
}

namespace {

// Works in two passes: the first adds up one byte for each UTF-16 unit plus CR LF ("ab" and "c"
// give 4 + 3 = 7), the second fills the buffer. The buffer starts uninitialised and is not cut
// afterwards, so encodeTo has to write exactly l.size() bytes for each line.
template <typename Lines> QByteArray encodeEach(const Lines& lines)
{
    qsizetype size = 0;
    for (QStringView l : lines)
        size += l.size() + 2;
    QByteArray out(size, Qt::Uninitialized);
    char* o = out.data();
    for (QStringView l : lines) {
        o = cp1252::encodeTo(l, o);
        *o++ = '\r';
        *o++ = '\n';
    }
    return out;
}

} // namespace

QByteArray encodeLines(const QStringList& lines)
{
    return encodeEach(lines);
}

QByteArray encodePair(QStringView first, QStringView second)
{
    const QStringView both[] = {first, second};
    return encodeEach(both);
}

Error appendEntry(const QString& path, const QString& description, const QString& link)
{
    return appendToFile(path, encodePair(description, link), AppendMode::OnNewPair);
}

Error appendEntryIn(const QString& dir, const QString& name, const QString& description, const QString& link,
                    Appender* appender)
{
    // A hidden name (".ini" from an empty list name) would be a file no list shows.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return Error::fromErrno(refusedNameErrorCode());
    const QByteArray data = encodePair(description, link);
    // This try must not create the file, since one whose name differs in case may exist. Only
    // ENOENT leads on to resolve, so "hem.ini" reaches "Hem.ini" before a new file is made.
    const Error err = appendToFile(joinPath(dir, name), data, AppendMode::OnNewPair, false, appender);
    if (err.code != ENOENT)
        return err;
    return appendToFile(resolve(dir, name), data, AppendMode::OnNewPair, true, appender);
}

QByteArray withEntriesAppended(QByteArrayView content, const QList<Entry>& entries)
{
    qsizetype size = content.size() + 2;
    for (const Entry& e : entries)
        size += e.description.size() + e.link.size() + 4;
    QByteArray out;
    out.reserve(size);
    out.append(content.data(), content.size());
    // Without entries the content stays as it is, a half pair or missing line end included;
    // putBackEntries relies on that.
    if (!entries.isEmpty()) {
        // The entries start a line and a pair, as an append's do.
        if (!endsWithLineEnd(content))
            out.append("\r\n", 2);
        // A lone "a" CR LF gets one more CR LF, an empty link, so that the next description does
        // not become the link of "a".
        if (endsInHalfPair(content))
            out.append("\r\n", 2);
    }
    for (const Entry& e : entries) {
        out.append(cp1252::encode(e.description));
        out.append("\r\n", 2);
        out.append(cp1252::encode(e.link));
        out.append("\r\n", 2);
    }
    return out;
}

Error appendEntriesWhole(const QString& path, const QList<Entry>& entries, FileState* after)
{
    // For an empty list no file is created or rewritten, and after is not filled in.
    if (entries.isEmpty())
        return {};
    return rewriteFile(
        path,
        [&](const QByteArray& content, std::optional<QByteArray>& next) {
            next = withEntriesAppended(content, entries);
            return Error();
        },
        true, after);
}

Error appendEntriesIn(const QString& dir, const QString& name, const QList<Entry>& entries, FileState* after)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return Error::fromErrno(refusedNameErrorCode());
    const QString exact = joinPath(dir, name);
    return appendEntriesWhole(exists(exact) ? exact : resolve(dir, name), entries, after);
}

Error removeEntries(const QString& path, const QString& description, int* removed, FileState* after)
{
    if (removed)
        *removed = 0;
    // Handed to the caller only once the rewrite has succeeded, so a failed write reports 0
    // removed pairs.
    int count = 0;
    const Error err = rewriteFile(
        path,
        [&](const QByteArray& content, std::optional<QByteArray>& next) {
            QByteArray kept;
            if (Error err = removeEntriesFrom(content, description, kept, &count); err.failed())
                return err;
            next = std::move(kept);
            return Error();
        },
        false, after);
    if (removed && !err.failed())
        *removed = count;
    return err;
}

Error appendMissingEntries(const QString& path, const QList<Entry>& pairs, int* appended, FileState* after)
{
    if (appended)
        *appended = 0;
    return rewriteFile(
        path,
        [&](const QByteArray& content, std::optional<QByteArray>& next) {
            // Each pair as its two lines' bytes, looked up in a set: the file may be long.
            QSet<QByteArray> present;
            for (PairReader reader(content); !reader.atEnd();) {
                const PairReader::Pair p = reader.next();
                // A description without its link (half a pair, as a copy made during an
                // append can hold): pairs put after it would be out of step, and found
                // missing again at every later look. The file is left as it is.
                if (!p.complete)
                    return Error::pastEndOfFile();
                present.insert(p.first.toByteArray() + '\n' + p.second.toByteArray());
            }
            QList<Entry> missing;
            for (const Entry& pair : pairs) {
                const QByteArray key = cp1252::encode(pair.description) + '\n' + cp1252::encode(pair.link);
                if (!present.contains(key)) {
                    // The key joins the set at once, so a pair given twice is appended once.
                    present.insert(key);
                    missing.append(pair);
                }
            }
            // next stays unset when the file has every pair, which leaves the file unwritten.
            if (!missing.isEmpty())
                next = withEntriesAppended(content, missing);
            if (appended)
                *appended = int(missing.size());
            return Error();
        },
        false, after);
}

Error putBackEntries(const QString& path, const QByteArray& before, const QString& description, FileState* after)
{
    QByteArray removedFromBefore;
    if (Error err = removeEntriesFrom(before, description, removedFromBefore); err.failed())
        return err;
    return rewriteFile(
        path,
        [&](const QByteArray& content, std::optional<QByteArray>& next) {
            // With before holding A, B, C and B removed, the removal left A, C. A file A, C, D
            // starts with that, so D is what came since and the result is A, B, C, D. If the
            // removal left nothing, every content passes this test and follows before whole.
            if (content.startsWith(removedFromBefore)) {
                // Untouched since the removal but for pairs appended after it: the old
                // content comes back with those pairs after it.
                next = withEntriesAppended(before, {});
                const QByteArrayView since = QByteArrayView(content).sliced(removedFromBefore.size());
                // removedFromBefore ends in CR LF unless it is empty, but before itself may lack
                // its last line end, and since would run into that line.
                if (!since.isEmpty() && !endsWithLineEnd(*next))
                    next->append("\r\n", 2);
                next->append(since.data(), since.size());
                return Error();
            }
            // Rewritten by someone else meanwhile: the pairs taken out go at its end.
            QList<Entry> taken;
            for (const Entry& e : parseEntries(before).entries)
                if (e.description == description)
                    taken.append(e);
            next = withEntriesAppended(content, taken);
            return Error();
        },
        true, after);
}

Error removeEntriesFrom(QByteArrayView data, const QString& description, QByteArray& kept, int* removed)
{
    // kept is cleared before data is read, so data must not view its bytes. The result grows in
    // out and moves over at the end: after a half pair kept is empty and removed is 0.
    kept.clear();
    if (removed)
        *removed = 0;
    const bool encodable = cp1252::canEncode(description);
    const QByteArray wanted = cp1252::encode(description);
    QByteArray out;
    out.reserve(data.size() + 2);
    int count = 0;
    for (PairReader reader(data); !reader.atEnd();) {
        const PairReader::Pair p = reader.next();
        if (!p.complete)
            return Error::pastEndOfFile();
        if (encodable && p.first == QByteArrayView(wanted)) {
            ++count;
            continue;
        }
        out.append(p.first.data(), p.first.size());
        out.append("\r\n", 2);
        out.append(p.second.data(), p.second.size());
        out.append("\r\n", 2);
    }
    kept = std::move(out);
    if (removed)
        *removed = count;
    return {};
}

} // namespace store

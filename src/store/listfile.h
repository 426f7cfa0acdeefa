#pragma once
#include "store/fileops.h"
#include "text/linebytes.h"

#include <QList>
#include <QString>
#include <QStringList>

// A list file: pairs of lines, a description and then its link, in Windows-1252 with
// CR LF after every line. Order in the file is the order of addition.
namespace store {

struct Entry {
    QString description;
    QString link;
    bool operator==(const Entry&) const = default;
};

// The descriptions of the file's entries, in file order, as their bytes. A last
// description without its link line counts as an entry all the same. The memory out
// holds is used again.
Error readDescriptions(const QString& path, LineBytes& out);

// All pairs in file order; when the file ends after a description line, that
// description is put in unpairedDescription and hasUnpaired is set.
struct ListContent {
    QList<Entry> entries;
    bool hasUnpaired = false;
    QString unpairedDescription;
};
Error readEntries(const QString& path, ListContent& out);
ListContent parseEntries(QByteArrayView data);
// The descriptions of a list file's bytes, as readDescriptions gives them.
QStringList parseDescriptions(QByteArrayView data);

// Looks the description up as the show routine does: the first pair in file order
// whose description equals it exactly. found is false when the file ends without a
// match; reaching a description without its link line before a match is an error.
Error findEntry(const QString& path, const QString& description, Entry& out, bool& found);
// The same lookup in a list file's bytes.
Error findEntryIn(QByteArrayView data, const QString& description, Entry& out, bool& found);

// The bytes of lines, each followed by CR LF. Characters outside Windows-1252 must
// have been refused before.
QByteArray encodeLines(const QStringList& lines);
// The same for the two lines of a pair.
QByteArray encodePair(QStringView first, QStringView second);

// Appends one pair at the end of the file, creating it when missing; the file gets
// both lines or neither. When the file's last line has no line end (a file saved by an
// editor that leaves it off), a CR LF goes first, so that the pair does not run into
// that line.
Error appendEntry(const QString& path, const QString& description, const QString& link);
// The same for the file name of dir, found without regard to letter case (created
// under name when dir has no such file). The file that exists under exactly that name
// costs no lookup. A caller that keeps an appender between its appends spares each
// append after its own the opening of the file and the look at its end. A hidden name (a leading
// dot, as ".ini" from an empty list name) is refused and nothing is written: no list
// would ever show that file.
Error appendEntryIn(const QString& dir, const QString& name, const QString& description, const QString& link,
                    Appender* appender = nullptr);

// Adds many pairs in one step: the file is written whole, its present content followed by
// the pairs, with the same bytes as appending them one by one with appendEntry (a CR LF
// first when the content does not end its last line), and replaced atomically, so it
// holds its old content or all of the new, never a part. A missing file is created.
// after (when given) gets the state of the file written, here and below.
Error appendEntriesWhole(const QString& path, const QList<Entry>& entries, FileState* after = nullptr);
// The bytes appendEntriesWhole writes for a file's present content.
QByteArray withEntriesAppended(QByteArrayView content, const QList<Entry>& entries);

// appendEntriesWhole for the file name of dir, found as appendEntryIn finds it: the same
// bytes as appending the pairs one after the other, or nothing at all.
Error appendEntriesIn(const QString& dir, const QString& name, const QList<Entry>& entries,
                      FileState* after = nullptr);

// Rewrites the file without every pair whose description equals description exactly,
// keeping the order of the rest. The file holds its old or its new content, never a
// part. A description without its link line at the end is an error, and then the file
// is left untouched. removed counts the pairs taken out.
Error removeEntries(const QString& path, const QString& description, int* removed = nullptr,
                    FileState* after = nullptr);
// Appends those of pairs (description and link alike) that the file lacks, in their
// order, as appendEntriesWhole does; a file that holds them all is left as it is.
// appended counts the pairs written. For pairs that an outside program's replacement of
// the file took away. A file whose last pair lacks its link is left as it is
// (pastEndOfFile).
Error appendMissingEntries(const QString& path, const QList<Entry>& pairs, int* appended = nullptr,
                           FileState* after = nullptr);
// Undoes removeEntries(path, description), before being the content it read: when the
// file holds what the removal left (and perhaps pairs appended since), it gets before
// back (followed by those pairs); when someone rewrote it meanwhile, the removed pairs
// are appended to what it holds now, so that nobody's pairs are lost either way.
Error putBackEntries(const QString& path, const QByteArray& before, const QString& description,
                     FileState* after = nullptr);

// The bytes that removeEntries writes back for a list file's bytes: every pair whose
// description differs, byte for byte, each line followed by CR LF.
Error removeEntriesFrom(QByteArrayView data, const QString& description, QByteArray& kept,
                        int* removed = nullptr);

} // namespace store

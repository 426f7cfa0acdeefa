#include "store/listfile.h"

#include "store/codec.h"
#include "store/pairreader.h"
#include "store/names.h"

#include <cerrno>

namespace store {

QStringList parseDescriptions(QByteArrayView data)
{
    QStringList out;
    // The link is looked up again when the entry is shown.
    for (PairReader reader(data); !reader.atEnd();)
        out.append(cp1252::decode(reader.next().first));
    return out;
}

Error readDescriptions(const QString& path, QStringList& out)
{
    out.clear();
    QByteArray data;
    if (Error err = readFile(path, data); err.failed())
        return err;
    out = parseDescriptions(data);
    return {};
}

ListContent parseEntries(QByteArrayView data)
{
    ListContent content;
    for (PairReader reader(data); !reader.atEnd();) {
        const PairReader::Pair p = reader.next();
        if (!p.complete) {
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

QByteArray encodeLines(const QStringList& lines)
{
    QByteArray out;
    qsizetype size = 0;
    for (const QString& l : lines)
        size += l.size() + 2;
    out.reserve(size);
    for (const QString& l : lines) {
        out.append(cp1252::encode(l));
        out.append("\r\n", 2);
    }
    return out;
}

Error appendEntry(const QString& path, const QString& description, const QString& link)
{
    return appendToFile(path, encodeLines({description, link}), AppendMode::OnNewLine);
}

Error appendEntryIn(const QString& dir, const QString& name, const QString& description, const QString& link,
                    AppendMark* mark)
{
    // A hidden name (".ini" from an empty list name) would be a file no list shows.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return Error::fromErrno(refusedNameErrorCode());
    const QByteArray data = encodeLines({description, link});
    const Error err = appendToFile(joinPath(dir, name), data, AppendMode::OnNewLine, false, mark);
    if (err.code != ENOENT)
        return err;
    return appendToFile(resolve(dir, name), data, AppendMode::OnNewLine, true, mark);
}

QByteArray withEntriesAppended(QByteArrayView content, const QList<Entry>& entries)
{
    qsizetype size = content.size() + 2;
    for (const Entry& e : entries)
        size += e.description.size() + e.link.size() + 4;
    QByteArray out;
    out.reserve(size);
    out.append(content.data(), content.size());
    if (!endsWithLineEnd(content) && !entries.isEmpty())
        out.append("\r\n", 2);
    for (const Entry& e : entries) {
        out.append(cp1252::encode(e.description));
        out.append("\r\n", 2);
        out.append(cp1252::encode(e.link));
        out.append("\r\n", 2);
    }
    return out;
}

Error appendEntriesWhole(const QString& path, const QList<Entry>& entries)
{
    if (entries.isEmpty())
        return {};
    QByteArray content;
    if (const Error err = readFile(path, content); err.failed() && err.code != ENOENT)
        return err;
    return writeFileAtomically(path, withEntriesAppended(content, entries));
}

Error appendEntriesIn(const QString& dir, const QString& name, const QList<Entry>& entries)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return Error::fromErrno(refusedNameErrorCode());
    const QString exact = joinPath(dir, name);
    return appendEntriesWhole(exists(exact) ? exact : resolve(dir, name), entries);
}

Error removeEntries(const QString& path, const QString& description, int* removed)
{
    if (removed)
        *removed = 0;
    QByteArray data;
    if (Error err = readFile(path, data); err.failed())
        return err;
    QByteArray kept;
    int count = 0;
    if (Error err = removeEntriesFrom(data, description, kept, &count); err.failed())
        return err;
    if (Error err = writeFileAtomically(path, kept); err.failed())
        return err;
    if (removed)
        *removed = count;
    return {};
}

Error removeEntriesFrom(QByteArrayView data, const QString& description, QByteArray& kept, int* removed)
{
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

#include "store/listfile.h"

#include "store/codec.h"
#include "store/linereader.h"
#include "store/names.h"

#include <cerrno>

namespace store {

QStringList parseDescriptions(QByteArrayView data)
{
    QStringList out;
    LineReader reader(data);
    while (!reader.atEnd()) {
        out.append(cp1252::decode(reader.next()));
        if (!reader.atEnd())
            reader.next(); // the link is looked up again when the entry is shown
    }
    return out;
}

Error readDescriptions(const QString& path, QStringList& out)
{
    out.clear();
    QByteArray data;
    if (Error err = readFile(path, data))
        return err;
    out = parseDescriptions(data);
    return {};
}

ListContent parseEntries(QByteArrayView data)
{
    ListContent content;
    LineReader reader(data);
    while (!reader.atEnd()) {
        const QByteArrayView d = reader.next();
        if (reader.atEnd()) {
            content.hasUnpaired = true;
            content.unpairedDescription = cp1252::decode(d);
            break;
        }
        const QByteArrayView l = reader.next();
        content.entries.append(Entry{cp1252::decode(d), cp1252::decode(l)});
    }
    return content;
}

Error readEntries(const QString& path, ListContent& out)
{
    out = ListContent();
    QByteArray data;
    if (Error err = readFile(path, data))
        return err;
    out = parseEntries(data);
    return {};
}

Error findEntry(const QString& path, const QString& description, Entry& out, bool& found)
{
    found = false;
    QByteArray data;
    if (Error err = readFile(path, data))
        return err;
    return findEntryIn(data, description, out, found);
}

Error findEntryIn(QByteArrayView data, const QString& description, Entry& out, bool& found)
{
    found = false;
    // A text outside the code page cannot stand in the file.
    const bool encodable = cp1252::canEncode(description);
    const QByteArray wanted = cp1252::encode(description);
    LineReader reader(data);
    while (!reader.atEnd()) {
        const QByteArrayView d = reader.next();
        if (reader.atEnd())
            return Error::pastEndOfFile();
        const QByteArrayView l = reader.next();
        if (encodable && d == QByteArrayView(wanted)) {
            out = Entry{cp1252::decode(d), cp1252::decode(l)};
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

namespace {

Error appendBytesIn(const QString& dir, const QString& name, const QByteArray& data)
{
    const Error err = appendToFile(joinPath(dir, name), data, AppendMode::OnNewLine, false);
    if (err.code != ENOENT)
        return err;
    return appendToFile(resolve(dir, name), data, AppendMode::OnNewLine);
}

} // namespace

Error appendEntryIn(const QString& dir, const QString& name, const QString& description,
                    const QString& link)
{
    return appendBytesIn(dir, name, encodeLines({description, link}));
}

Error appendEntries(const QString& path, const QList<Entry>& entries)
{
    QByteArray data;
    if (Error err = readFile(path, data); err && err.code != ENOENT)
        return err;
    if (!endsWithLineEnd(data))
        data.append("\r\n", 2);
    for (const Entry& e : entries) {
        data.append(cp1252::encode(e.description));
        data.append("\r\n", 2);
        data.append(cp1252::encode(e.link));
        data.append("\r\n", 2);
    }
    return writeFileAtomically(path, data);
}

Error appendEntriesIn(const QString& dir, const QString& name, const QList<Entry>& entries)
{
    const QString exact = joinPath(dir, name);
    return appendEntries(exists(exact) ? exact : resolve(dir, name), entries);
}

Error removeEntries(const QString& path, const QString& description, int* removed)
{
    if (removed)
        *removed = 0;
    QByteArray data;
    if (Error err = readFile(path, data))
        return err;
    QByteArray kept;
    int count = 0;
    if (Error err = removeEntriesFrom(data, description, kept, &count))
        return err;
    if (Error err = writeFileAtomically(path, kept))
        return err;
    if (removed)
        *removed = count;
    return {};
}

Error removeEntriesFrom(QByteArrayView data, const QString& description, QByteArray& kept,
                        int* removed)
{
    kept.clear();
    if (removed)
        *removed = 0;
    const bool encodable = cp1252::canEncode(description);
    const QByteArray wanted = cp1252::encode(description);
    QByteArray out;
    out.reserve(data.size() + 2);
    int count = 0;
    LineReader reader(data);
    while (!reader.atEnd()) {
        const QByteArrayView d = reader.next();
        if (reader.atEnd())
            return Error::pastEndOfFile();
        const QByteArrayView l = reader.next();
        if (encodable && d == QByteArrayView(wanted)) {
            ++count;
            continue;
        }
        out.append(d.data(), d.size());
        out.append("\r\n", 2);
        out.append(l.data(), l.size());
        out.append("\r\n", 2);
    }
    kept = std::move(out);
    if (removed)
        *removed = count;
    return {};
}

} // namespace store

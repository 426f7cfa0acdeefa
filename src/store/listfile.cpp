#include "store/listfile.h"

#include "store/codec.h"
#include "store/linereader.h"
#include "store/names.h"

#include <cerrno>

namespace store {

Error readDescriptions(const QString& path, QStringList& out)
{
    out.clear();
    QByteArray data;
    if (Error err = readFile(path, data))
        return err;
    LineReader reader(data);
    while (!reader.atEnd()) {
        out.append(cp1252::decode(reader.next()));
        if (!reader.atEnd())
            reader.next(); // the link is looked up again when the entry is shown
    }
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
    return appendToFile(path, encodeLines({description, link}));
}

Error appendEntryIn(const QString& dir, const QString& name, const QString& description,
                    const QString& link)
{
    const QByteArray data = encodeLines({description, link});
    const Error err = appendToFile(joinPath(dir, name), data, false);
    if (err.code != ENOENT)
        return err;
    return appendToFile(resolve(dir, name), data);
}

Error removeEntries(const QString& path, const QString& description, int* removed)
{
    if (removed)
        *removed = 0;
    QByteArray data;
    if (Error err = readFile(path, data))
        return err;
    const bool encodable = cp1252::canEncode(description);
    const QByteArray wanted = cp1252::encode(description);
    QByteArray kept;
    kept.reserve(data.size());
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
        kept.append(d.data(), d.size());
        kept.append("\r\n", 2);
        kept.append(l.data(), l.size());
        kept.append("\r\n", 2);
    }
    if (Error err = writeFileAtomically(path, kept))
        return err;
    if (removed)
        *removed = count;
    return {};
}

} // namespace store

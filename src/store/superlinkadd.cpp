#include "store/superlinkadd.h"

#include "text/cp1252.h"
#include "text/linereader.h"

namespace store {
namespace {

// The lines of the superlink file: a line ends at CR LF, at a lone CR and at a lone
// LF, as the lookup reads it.
template <typename Take> void forEachLine(QByteArrayView d, Take take)
{
    for (AnyLineEndReader lines(d); !lines.atEnd();)
        take(lines.next());
}

} // namespace

QStringList superlinkKeywords(QByteArrayView fileData, bool& complete)
{
    QStringList keywords;
    qsizetype line = 0;
    forEachLine(fileData, [&](QByteArrayView text) {
        if (line++ % 2 == 0)
            keywords.append(cp1252::decode(text));
    });
    complete = line % 2 == 0;
    return keywords;
}

QList<Entry> superlinkPairs(QByteArrayView fileData)
{
    QList<Entry> pairs;
    qsizetype line = 0;
    forEachLine(fileData, [&](QByteArrayView text) {
        if (line++ % 2 == 0)
            pairs.append(Entry{cp1252::decode(text), QString()});
        else
            pairs.last().link = cp1252::decode(text);
    });
    if (line % 2 != 0)
        pairs.removeLast();
    return pairs;
}

Error addSuperlinks(const QString& path, const QList<Entry>& pairs)
{
    QByteArray data;
    if (exists(path))
        if (Error err = readFile(path, data); err.failed())
            return err;
    bool complete = true;
    (void)superlinkKeywords(data, complete);
    if (!complete)
        return Error::pastEndOfFile();
    if (!data.isEmpty() && !data.endsWith('\r') && !data.endsWith('\n'))
        data += "\r\n";
    for (const Entry& p : pairs) {
        data += cp1252::encode(p.description);
        data += "\r\n";
        data += cp1252::encode(p.link);
        data += "\r\n";
    }
    return writeFileAtomically(path, data);
}

} // namespace store

#include "model/importsource.h"

#include "store/names.h"
#include "text/cp1252.h"
#include "text/linereader.h"
#include "text/linkscan.h"

#include <QFileInfo>

#include <cerrno>

namespace {

// The largest file the imports read. The whole-file import holds the file about three
// times over while it works.
constexpr qint64 kMaxImportBytes = qint64(512) << 20;

} // namespace

QString ImportSource::rememberedFolder() const
{
    QByteArray bytes;
    if (store::readFile(filmappIni_, bytes).failed())
        return QString();
    LineReader lines(bytes);
    return cp1252::decode(lines.next());
}

store::Error ImportSource::rememberFolder(const QString& path) const
{
    if (!cp1252::canEncode(path))
        return {};
    return store::writeFileAtomically(filmappIni_, store::encodeLines({path}));
}

store::Error ImportSource::folderError(const QString& path)
{
    if (!store::isDir(path))
        return store::Error::fromErrno(ENOENT);
    if (!QFileInfo(path).isReadable())
        return store::Error::fromErrno(EACCES);
    return {};
}

QString ImportSource::filePath(const QString& folder, const QString& name)
{
    return store::joinPath(folder, name);
}

QList<store::Entry> ImportSource::filePairs(const QString& folder, const QStringList& names)
{
    QList<store::Entry> pairs;
    pairs.reserve(names.size());
    for (const QString& name : names)
        pairs.append({name, store::joinPath(folder, name)});
    return pairs;
}

store::Error ImportSource::readWhole(const QString& path, QByteArray& out)
{
    return store::readFile(path, out, kMaxImportBytes);
}

store::Error ImportSource::linksByLine(const QString& path, QList<store::Entry>& pairs)
{
    QByteArray bytes;
    if (const store::Error err = store::readFile(path, bytes, kMaxImportBytes); err.failed())
        return err;
    // A text file of this system ends its lines in LF alone: each such line is a line
    // of its own here, not part of one long line.
    AnyLineEndReader lines(bytes);
    while (!lines.atEnd()) {
        // Every address the line recogniser takes holds "://": a line without it holds
        // none and is not decoded.
        const QByteArrayView line = lines.next();
        if (!line.contains("://"))
            continue;
        const QString link = hitta_länk(cp1252::decode(line), 1);
        if (!link.isEmpty())
            pairs.append({link, link});
    }
    return {};
}

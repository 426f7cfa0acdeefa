#pragma once
#include "model/entry.h"
#include "store/programfolder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The files of the window that imports a folder or the links of a file: the folder it
// remembers in filmapp.ini, and the files it reads the links from. The pairs it gives
// reach a list through LinkModel::addBatch.
class ImportSource {
public:
    explicit ImportSource(const ProgramFolder& folder) : filmappIni_(folder.filmappIni()) {}

    // The folder filmapp.ini names on its first line; empty when there is none or the
    // file cannot be read (nothing is reported: the window stays where it is).
    QString rememberedFolder() const;
    // Remembers the folder in filmapp.ini. A path the file's code page cannot hold is
    // not written at all (a folder read back with '?' in its name would be another
    // folder), and that is no failure.
    store::Error rememberFolder(const QString& path) const;

    // Why a folder cannot be listed, or no error.
    static store::Error folderError(const QString& path);
    // A file of a folder, by its name.
    static QString filePath(const QString& folder, const QString& name);
    // One pair for each file of the folder: its name, and its path.
    static QList<store::Entry> filePairs(const QString& folder, const QStringList& names);

    // The whole file, for the whole-file link scan. A file beyond the largest the imports
    // read is refused (with EFBIG) instead of running the program out of memory.
    static store::Error readWhole(const QString& path, QByteArray& out);
    // The links of the file's lines, one at most a line, each as a pair of the link and
    // itself. A line ends in CR LF or in LF alone.
    static store::Error linksByLine(const QString& path, QList<store::Entry>& pairs);

private:
    QString filmappIni_;
};

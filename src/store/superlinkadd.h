#pragma once
#include "store/fileops.h"
#include "store/listfile.h"

#include <QByteArrayView>
#include <QList>
#include <QStringList>

// New pairs for the superlink file (keyword, link), as an import of a browser's
// keywords adds them. The file's lines are read as the superlink lookup reads them.
namespace store {

// The keyword lines of the superlink file's bytes, in order. complete is false when
// the last keyword has no link line: a pair added after it would be read shifted by
// one line.
QStringList superlinkKeywords(QByteArrayView fileData, bool& complete);

// The complete pairs of the superlink file's bytes, in order (keyword as description).
QList<Entry> superlinkPairs(QByteArrayView fileData);

// Adds the pairs at the end of the superlink file in one whole-file write: the file
// holds its old content and then either every pair or none of them (a missing file is
// made). A file whose last pair is incomplete is left as it is (pastEndOfFile).
// Every text must be in the code page and hold no line break.
Error addSuperlinks(const QString& path, const QList<Entry>& pairs);

} // namespace store

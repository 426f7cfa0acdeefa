#pragma once
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include "text/versioninfo.h"

// The running version and the texts of the update check.
namespace version {

// major, minor, revision and releaseDate come from the project's version in
// CMakeLists.txt (text/versioninfo.h).

// major "." minor revision: "1.70".
QString shown();
// major minor revision without separator: "170".
QString key();

// The published key of a version file: the first field of its first line, that is the
// text up to the first comma or the end of the line (CR or LF), with the blanks around
// it dropped. Only the first line is looked at, however long the data. ok is false only
// for empty data, which holds no line to read.
QString publishedKey(QByteArrayView fileData, bool* ok = nullptr);

// True for a key of the version key's form: digits only, at least one.
bool isWellFormedKey(QStringView key);

// Compares two keys as texts, character by character by character code; a text that is
// the beginning of a longer one is the smaller. True when published is the greater.
bool isNewer(QStringView published, QStringView running);

// "Nyaste version: " + the key's first character + "." + its last two characters.
QString newestText(QStringView published);

} // namespace version

#pragma once
#include <QString>
#include <QStringList>

// Names on disk are matched without regard to letter case, on every system: looking up
// "hem.ini" finds "Hem.ini", and "*.ini" lists "JOBB.INI". Hidden entries (a leading
// dot) are never listed. Nothing else builds a path from a user's name by hand.
namespace store {

// dir + "/" + name, with exactly one separator between them.
QString joinPath(const QString& dir, const QString& name);

// The path of the entry of dir whose name equals name ignoring case; when there is
// none, dir + "/" + name. An exact match wins over one that differs in case.
QString resolve(const QString& dir, const QString& name);
// True when dir holds an entry (file or folder) named name, ignoring case.
bool existsIn(const QString& dir, const QString& name);

// A list or folder name that could reach outside its folder or that the file
// system rejects: empty, "." or "..", a separator, a control character, or one of
// <>:"|?*. Such names are refused like a name the file system does not allow.
bool isAcceptableName(const QString& name);
// A character that such a name may not hold: a separator, a control character, <>:"|?*.
bool isRefusedNameCharacter(QChar c);
// The error a refused name is reported with.
int refusedNameErrorCode();

// Does the file name match one of the patterns ("*.htm;*.html")? Case-insensitive;
// "*.*" and "*" match every name, with or without an extension.
bool matchesPattern(const QString& fileName, const QString& patterns);

// Names of the visible regular files of dir that match patterns, sorted without
// regard to letter case.
QStringList listFiles(const QString& dir, const QString& patterns);
// Names of the visible sub-folders of dir, sorted without regard to letter case.
QStringList listDirs(const QString& dir);

} // namespace store

#pragma once
#include "model/entry.h"
#include "store/programfolder.h"

#include <QString>

// What reading the downloaded version file gave.
struct VersionFileOutcome {
    enum Status {
        Missing, // the download left no file: no newest version can be told
        Failed,  // error: the file could not be read, or holds no version line
        Read,    // published holds the version key the file names
    } status = Missing;
    QString published;
    store::Error error;
    // Read: removing the file afterwards failed (the version is shown all the same).
    store::Error removeError;
};

// The temporary file in the program folder that the update check downloads the
// published version into. A file that could not be read stays where it is, and a later
// check whose download fails reads it again.
class VersionFile {
public:
    explicit VersionFile(const ProgramFolder& folder) : path_(folder.versionTmp()) {}

    // Where the download goes.
    const QString& path() const { return path_; }
    // Reads the published version and, once it is read, removes the file.
    VersionFileOutcome take() const;

private:
    QString path_;
};

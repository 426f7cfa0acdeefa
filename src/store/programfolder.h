#pragma once
#include <QString>

// The folder of the running executable, taken from the system as bytes, so that a
// folder whose name is not UTF-8 is kept exactly (see store/nativename.h). Empty, with
// the reason in error, when the system does not tell.
QString executableFolder(QString* error = nullptr);

// The program folder and the fixed names of the files and folders under it.
class ProgramFolder {
public:
    explicit ProgramFolder(QString path);

    const QString& path() const { return path_; }
    // A file or folder directly in the program folder, found without regard to case.
    QString file(const QString& name) const;

    QString links() const;      // Länkar
    QString setupIni() const;   // setup.ini
    QString deletedLog() const; // Raderat.txt
    QString superlinks() const; // superlänk.txt
    QString filmappIni() const; // filmapp.ini
    QString readme() const;     // readme_.txt
    QString versionTmp() const; // _version.tmp

private:
    QString path_;
};

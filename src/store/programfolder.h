#pragma once
#include <QString>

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

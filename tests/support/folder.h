#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A program folder in a temporary folder, for the tests of the layers under the
// windows: files written, read and looked for under it.
struct TestFolder {
    QTemporaryDir dir;

    QString path(const QString& relative) const { return dir.filePath(relative); }
    // Writes bytes to a file under the program folder, making its folders.
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    bool exists(const QString& relative) const;
    // A list file's bytes from pairs of lines, each line followed by CR LF.
    static QByteArray listBytes(const QStringList& lines);
};

// Bytes of text in the list files' code page.
QByteArray cp(const QString& text);

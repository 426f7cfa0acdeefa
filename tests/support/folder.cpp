/*
 * Turns paths relative to the temporary folder into file operations and text into code page bytes;
 * a file that cannot be opened for writing ends the whole run, while one that cannot be read only
 * yields a marker.
 */
#include "support/folder.h"

#include "text/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void TestFolder::write(const QString& relative, const QByteArray& bytes) const
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(p));
    f.write(bytes);
}

QByteArray TestFolder::read(const QString& relative) const
{
    QFile f(path(relative));
    // The marker keeps a file that cannot be opened apart from an empty one in a comparison.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

bool TestFolder::exists(const QString& relative) const
{
    return QFileInfo::exists(path(relative));
}

QByteArray TestFolder::listBytes(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += cp(l) + "\r\n";
    return out;
}

QByteArray cp(const QString& text)
{
    return cp1252::encode(text);
}

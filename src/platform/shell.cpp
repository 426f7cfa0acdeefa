#include "platform/shell.h"

#include <QDir>
#include <QProcess>

void XdgShell::open(const QString& target)
{
    // The working folder is the file system's root, whatever the target.
    QProcess::startDetached(QStringLiteral("xdg-open"), {target}, QDir::rootPath());
}

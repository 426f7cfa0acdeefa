/*
 * Turns the system's link to the running executable into its folder, and builds the paths of the
 * fixed files under a program folder, each resolved again on every call.
 */
#include "store/programfolder.h"

#include "store/fileops.h"
#include "store/names.h"
#include "store/nativename.h"

#include <QByteArray>

#include <cerrno>
#include <climits>
#include <unistd.h>

QString executableFolder(QString* error)
{
    QByteArray path(PATH_MAX, Qt::Uninitialized);
    const ssize_t n = ::readlink("/proc/self/exe", path.data(), size_t(path.size()));
    // readlink cuts a long target short without an error, so a count that fills the buffer is
    // refused: with 4096 bytes, 4095 passes and 4096 does not.
    const int err = n < 0 ? errno : n >= path.size() ? ENAMETOOLONG : 0;
    if (err == 0) {
        path.truncate(n);
        const qsizetype slash = path.lastIndexOf('/');
        // The root keeps its slash: "/app" gives "/", while "/opt/app" gives "/opt".
        if (path.startsWith('/') && slash >= 0)
            return store::decodeNativeName(QByteArrayView(path).first(slash > 0 ? slash : 1));
    }
    // A target without a leading slash leaves err at 0 and is reported as ENOENT.
    if (error)
        *error = store::Error::fromErrno(err ? err : ENOENT).text;
    return QString();
}

ProgramFolder::ProgramFolder(QString path) : path_(std::move(path))
{
    // Stops at one character, so that "/" stays the root.
    while (path_.size() > 1 && path_.endsWith(QLatin1Char('/')))
        path_.chop(1);
}

QString ProgramFolder::file(const QString& name) const
{
    return store::resolve(path_, name);
}

QString ProgramFolder::links() const
{
    return file(QStringLiteral("Länkar"));
}
QString ProgramFolder::setupIni() const
{
    return file(QStringLiteral("setup.ini"));
}
QString ProgramFolder::deletedLog() const
{
    return file(QStringLiteral("Raderat.txt"));
}
QString ProgramFolder::superlinks() const
{
    return file(QStringLiteral("superlänk.txt"));
}
QString ProgramFolder::filmappIni() const
{
    return file(QStringLiteral("filmapp.ini"));
}
QString ProgramFolder::readme() const
{
    return file(QStringLiteral("readme_.txt"));
}
QString ProgramFolder::versionTmp() const
{
    return file(QStringLiteral("_version.tmp"));
}

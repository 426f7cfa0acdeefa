#include "store/programfolder.h"

#include "store/names.h"

ProgramFolder::ProgramFolder(QString path) : path_(std::move(path))
{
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

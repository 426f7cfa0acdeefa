#include "support/program.h"

#include "text/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void TestProgram::write(const QString& relative, const QByteArray& bytes) const
{
    const QString p = path(relative);
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(p));
    f.write(bytes);
}

QByteArray TestProgram::read(const QString& relative) const
{
    QFile f(path(relative));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

bool TestProgram::exists(const QString& relative) const
{
    return QFileInfo::exists(path(relative));
}

QByteArray TestProgram::listBytes(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines)
        out += cp(l) + "\r\n";
    return out;
}

frmlänkar& TestProgram::start(const QString& webSite)
{
    window = std::make_unique<frmlänkar>(dir.path(), fakes.services(), webSite);
    // Modal windows must be worked by the test itself.
    window->runModal = [](QDialog& d) {
        qWarning("unexpected modal window: %s", qPrintable(d.windowTitle()));
    };
    window->Form_Load();
    return *window;
}

QByteArray cp(const QString& text)
{
    return cp1252::encode(text);
}

// Starts like the program and ends as soon as the main window is shown: "full" loads a
// program folder (the second argument) as the program does; "bare" shows the same
// window with the same widgets and loads nothing. Prints the process's peak resident
// memory ("peak-kb N") before it ends.
#include "mainwindow/frmlankar.h"
#include "support/fakes.h"

#include <QApplication>
#include <QFile>
#include <QWindow>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool bare = args.value(1) == QLatin1String("bare");
    FakeServices fakes;
    frmlänkar window(args.value(2), fakes.services());
    if (!bare)
        window.Form_Load();
    window.show();
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    QCoreApplication::processEvents();
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                std::printf("peak-kb %s\n", line.mid(6).trimmed().split(' ').value(0).constData());
    return 0;
}

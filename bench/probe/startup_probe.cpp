// Starts like the program and ends as soon as the main window is shown: "full" loads a
// program folder (the first argument's folder) as the program does; "bare" shows the
// same window with the same widgets and loads nothing.
#include "mainwindow/frmlankar.h"
#include "support/fakes.h"

#include <QApplication>
#include <QWindow>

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
    return 0;
}

#include "mainwindow/frmlankar.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The window may sit hidden in the tray; only the orderly exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    QtDialogs dialogs;
    XdgShell shell;
    QtClipboardText clipboard;
    QtTray tray;
    QtDownloader downloader;
    Services services{dialogs, shell, clipboard, tray, downloader};

    frmlänkar window(QCoreApplication::applicationDirPath(), services);
    window.onExit = [] { QCoreApplication::exit(0); };
    window.Form_Load();
    centreWindow(window);
    window.show();
    return app.exec();
}

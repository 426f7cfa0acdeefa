#include "mainwindow/frmlankar.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The window may sit hidden in the tray; only the orderly exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // One font for every window, menu and box; Qt's own texts in Swedish. A box that
    // opens before the main window shows takes the program's icon from here.
    useProgramLook(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/lomvirexta.png")));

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

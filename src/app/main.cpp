#include "mainwindow/frmlankar.h"
#include "platform/startarguments.h"
#include "store/programfolder.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    StartArguments start(argc, argv); // the window system, chosen before the application is made
    QApplication app(start.count(), start.values());
    // The window may sit hidden in the tray; only the orderly exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    // One font for every window, menu and box; Qt's own texts in Swedish. A box that
    // opens before the main window shows takes the program's icon from here.
    useProgramLook(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/lomvirexta.png")));

    // Every file lives in the folder of the executable; without it there is no safe
    // place to write, so the program does not start (never the working folder).
    QString reason;
    const QString folder = executableFolder(&reason);
    if (folder.isEmpty()) {
        QMessageBox::critical(nullptr, QStringLiteral("Lomvirexta"),
                              QStringLiteral("Programmets mapp kunde inte hittas, så programmet "
                                             "kan inte starta.\r\n\r\n")
                                  + reason);
        return 1;
    }

    QtDialogs dialogs;
    XdgShell shell;
    QtClipboardText clipboard;
    QtTray tray;
    QtDownloader downloader;
    Services services{dialogs, shell, clipboard, tray, downloader};

    frmlänkar window(folder, services);
    window.onExit = [] { QCoreApplication::exit(0); };
    window.Form_Load();
    centreWindow(window);
    window.show();
    return app.exec();
}

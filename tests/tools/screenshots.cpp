// Takes a screenshot of every window of the program in each of its states, as the
// desktop shows it (the window manager's frame included), into a folder:
//   lomvirexta_screenshots FOLDER [STATE ...]
// scripts/screenshots.sh runs it under Xvfb with a window manager.
#include "widgets/controls.h"
#include "support/windowstates.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QtTest>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    useProgramLook(app);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/lomvirexta.png")));
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        qCritical("usage: lomvirexta_screenshots FOLDER [STATE ...]");
        return 2;
    }
    const QString folder = QDir(args.takeFirst()).absolutePath();
    QDir().mkpath(folder);
    const QString startFolder = QDir::currentPath();
    int taken = 0;
    for (const WindowState& state : windowStates()) {
        if (!args.isEmpty() && !args.contains(state.name))
            continue;
        WindowSession s;
        state.open(s);
        // Time for the window manager to frame the window and for everything to paint.
        QTest::qWait(700);
        QRect area = s.window->frameGeometry();
        if (s.menu)
            area |= s.menu->geometry();
        // The whole screen, to see where a window opens.
        if (qEnvironmentVariableIsSet("LOMVIREXTA_SHOT_SCREEN"))
            area = QGuiApplication::primaryScreen()->geometry();
        const QPixmap shot =
            QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
        const QString file = folder + QLatin1Char('/') + state.name + QStringLiteral(".png");
        if (!shot.save(file)) {
            qCritical("cannot write %s", qPrintable(file));
            return 1;
        }
        qInfo("%s", qPrintable(file));
        ++taken;
        QDir::setCurrent(startFolder);
    }
    return taken > 0 ? 0 : 1;
}

#pragma once
#include "support/httpserver.h"
#include "support/program.h"

#include <QList>
#include <QMenu>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Every window of the program in each of its states, on a program folder with a few
// folders, lists and entries: the look check opens each one, and so does the command
// that takes the screenshots.
struct WindowSession {
    TestProgram program;
    QTemporaryDir disk; // files and folders for the browse panel and "Välj mapp"
    std::unique_ptr<LoopbackHttpServer> server; // the web that the link check asks
    frmlänkar* main = nullptr;
    std::vector<std::unique_ptr<QWidget>> windows; // windows the state opened
    QWidget* window = nullptr;                     // the window the state shows
    QMenu* menu = nullptr;                         // a drop-down open over it, if any
    // Pairs of controls the layout itself lays over each other.
    QList<QPair<const QWidget*, const QWidget*>> designedOverlaps;
    // Controls whose text is data, not a caption (a path, a status): not checked for fit.
    QList<const QWidget*> dataLabels;
    // Controls drawn in a font of their own by design.
    QList<const QWidget*> ownFont;
    // Windows that open in the centre of the screen, not over another window.
    QList<const QWidget*> centredOnScreen;

    WindowSession();
    ~WindowSession();
    void layoutOverlaps(const QWidget* a, const QWidget* b) { designedOverlaps.append(qMakePair(a, b)); }
};

struct WindowState {
    QString name;                             // also the screenshot's file name, without ".png"
    std::function<void(WindowSession&)> open; // shows the state; sets session.window
};

const QList<WindowState>& windowStates();

#pragma once
#include "mainwindow/frmlankar.h"
#include "support/fakes.h"
#include "support/folder.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// A program folder in a temporary folder, the doubles of the platform services, and
// the main window made on them.
struct TestProgram : TestFolder {
    FakeServices fakes;
    std::unique_ptr<frmlänkar> window;

    // Makes the main window and runs its loading, as the program's start does.
    frmlänkar& start(const QString& webSite = QStringLiteral("http://127.0.0.1:1"));
    frmlänkar& w() { return *window; }
};

// Makes the modal windows that w opens run steps instead of a modal event loop; steps
// gets the window as its own type.
template <typename Window> void whenModal(frmlänkar& w, std::function<void(Window&)> steps)
{
    w.runModal = [steps = std::move(steps)](QDialog& d) { steps(dynamic_cast<Window&>(d)); };
}

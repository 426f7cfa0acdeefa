#include "support/program.h"

frmlänkar& TestProgram::start(const QString& webSite)
{
    window = std::make_unique<frmlänkar>(dir.path(), fakes.services(), webSite);
    // Modal windows must be worked by the test itself.
    window->runModal = [](QDialog& d) {
        qWarning("unexpected modal window: %s", qPrintable(d.windowTitle()));
    };
    // No test looks at the browsers of the user who runs it.
    window->homeFolder = dir.filePath(QStringLiteral("home"));
    window->Form_Load();
    return *window;
}


#pragma once
#include <QByteArray>

#include <vector>

// The arguments the application is made with. On a Wayland desktop whose compositor
// offers no clipboard manager's protocol, a program hears of a copy made in another
// window only while it has the focus, so the clipboard watcher would miss every copy.
// Through XWayland it hears of every one, so where the session has XWayland the
// program starts on X11 ("-platform xcb"). A window system the user chose himself
// (QT_QPA_PLATFORM, -platform) is kept.
class StartArguments {
public:
    StartArguments(int argc, char** argv);
    StartArguments(const StartArguments&) = delete;
    StartArguments& operator=(const StartArguments&) = delete;

    // For the application's constructor, which keeps both.
    int& count() { return count_; }
    char** values() { return values_.data(); }

    // The choice itself, on what the environment and the compositor tell.
    struct Session {
        bool platformChosen = false; // QT_QPA_PLATFORM or -platform
        bool wayland = false;        // WAYLAND_DISPLAY
        bool xwayland = false;       // DISPLAY
        bool managerOffered = false; // the clipboard manager's protocol
    };
    static bool wantsX11(const Session& session);

private:
    int count_ = 0;
    std::vector<char*> values_;
    QByteArray platformOption_ = "-platform";
    QByteArray platformName_ = "xcb";
};

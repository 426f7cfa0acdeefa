#include "platform/startarguments.h"

#ifdef LOMVIREXTA_WAYLAND
#include "platform/wayland/datacontrolclipboard.h"
#endif

#include <QtGlobal>

#include <cstring>

namespace {

bool offersClipboardManager()
{
#ifdef LOMVIREXTA_WAYLAND
    return DataControlClipboard::offered();
#else
    return false;
#endif
}

} // namespace

StartArguments::StartArguments(int argc, char** argv) : values_(argv, argv + argc)
{
    Session session;
    session.platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
            session.platformChosen = true;
    session.wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    session.xwayland = !qEnvironmentVariableIsEmpty("DISPLAY");
    // The round trip to the compositor only where its answer decides anything.
    if (!session.platformChosen && session.wayland && session.xwayland)
        session.managerOffered = offersClipboardManager();

    if (wantsX11(session) && !values_.empty()) {
        values_.insert(values_.begin() + 1, {platformOption_.data(), platformName_.data()});
    }
    count_ = int(values_.size());
    values_.push_back(nullptr);
}

bool StartArguments::wantsX11(const Session& session)
{
    return !session.platformChosen && session.wayland && session.xwayland && !session.managerOffered;
}

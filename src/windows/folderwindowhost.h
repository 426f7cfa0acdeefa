#pragma once
#include "model/linkmodel.h"
#include "platform/dialogs.h"
#include "platform/linkprober.h"

#include <memory>

class QWidget;

// What the windows that work over a whole folder (the link check, the duplicate
// finder) need from the window that opens them.
class FolderWindowHost {
public:
    virtual ~FolderWindowHost() = default;
    virtual LinkModel& model() = 0;
    // Owner and place of the window.
    virtual QWidget* widget() = 0;
    virtual Dialogs& dialogs() = 0;
    // A window rewrote list files of the folder by itself: the window that shows a list
    // follows its file now.
    virtual void listFilesChanged() { }
};

// The link check asks the network through a prober of its own for each check.
class LinkCheckHost : public FolderWindowHost {
public:
    virtual std::unique_ptr<LinkProber> makeLinkProber() = 0;
};

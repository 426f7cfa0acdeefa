#pragma once
#include "platform/clipboardtext.h"
#include "platform/dialogs.h"
#include "platform/downloader.h"
#include "platform/shell.h"
#include "platform/tray.h"

// The operating-system services a window uses, handed down from the program's start.
struct Services {
    Dialogs& dialogs;
    Shell& shell;
    ClipboardText& clipboard;
    Tray& tray;
    Downloader& downloader;
};

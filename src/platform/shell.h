#pragma once
#include <QString>

// Hands a target (a link, a file, a folder, a web page) to the desktop's default
// action. Returns at once; reports nothing, whether the desktop could open it or not.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void open(const QString& target) = 0;
};

// xdg-open, started detached with an argument list: the target is one argument and
// never passes through a command interpreter.
class XdgShell : public Shell {
public:
    void open(const QString& target) override;
};

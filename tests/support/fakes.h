#pragma once
#include "platform/services.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <deque>
#include <functional>

// Test doubles of the platform services.

// Records every box in order and answers from a script. A question or an input box
// that finds no scripted answer counts as unexpected (and is answered No / empty).
class FakeDialogs : public Dialogs {
public:
    struct Box {
        enum Kind { Message, Input, OpenFile, SaveFile } kind = Message;
        QString text; // the message, the prompt of an input box, a file dialog's title
        QString title;
        Icon icon = Icon::Warning;
        Buttons buttons = Buttons::Ok;
        Answer defaultButton = Answer::Ok;
        QString defaultText; // input boxes; the suggested name of a save dialog
        QString filter;      // file dialogs
    };

    Answer message(QWidget* parent, const QString& text, const QString& title, Icon icon, Buttons buttons,
                   Answer defaultButton) override;
    QString input(QWidget* parent, const QString& prompt, const QString& title,
                  const QString& defaultText) override;
    QString openFileName(QWidget* parent, const QString& title, const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& title, const QString& suggestedName,
                         const QString& filter) override;

    // Scripted answers, used in order. A file dialog takes the next path (an empty one
    // is Cancel).
    void answer(Answer a) { answers.push_back(a); }
    void answerInput(const QString& text) { inputs.push_back(text); }
    void answerFile(const QString& path) { files.push_back(path); }

    // The texts of the boxes shown (messages, and the prompts of input boxes), in order.
    QStringList texts() const;
    // The texts of the message boxes alone.
    QStringList messageTexts() const;
    void clear()
    {
        boxes.clear();
        unexpected = 0;
    }

    QList<Box> boxes;
    std::deque<Answer> answers;
    std::deque<QString> inputs;
    std::deque<QString> files;
    int unexpected = 0;
    // Runs inside a box, as code that runs while a real modal box waits would.
    std::function<void(const Box&)> onBox;

private:
    QString fileBox(Box::Kind kind, const QString& title, const QString& suggestedName,
                    const QString& filter);
};

class FakeShell : public Shell {
public:
    void open(const QString& target) override { opened.append(target); }
    QStringList opened;
};

class FakeClipboard : public ClipboardText {
public:
    QString text() override { return content; }
    void clear() override
    {
        content.clear();
        ++clears;
    }
    void setText(const QString& text) override
    {
        content = text;
        ++sets;
    }
    bool seesCopiesElsewhere() const override { return seesElsewhere; }
    QString content;
    bool seesElsewhere = true;
    int clears = 0;
    int sets = 0;
};

class FakeTray : public Tray {
public:
    void setToolTip(const QString& text) override { toolTip = text; }
    void setIcon(const QIcon& i) override
    {
        icon = i;
        ++iconSets;
    }
    void show() override
    {
        shown = true;
        ++shows;
    }
    void hide() override
    {
        shown = false;
        ++hides;
    }
    bool isShown() const override { return shown; }
    bool isAvailable() const override { return available; }
    void setPressCallback(PressCallback cb) override { callback = std::move(cb); }
    void popupMenu(QMenu* menu, QPoint) override
    {
        poppedUp = menu;
        ++popups;
    }
    // Presses a button on the icon: 1 left, 2 right, 4 middle.
    void press(int button)
    {
        if (callback)
            callback(button, QPoint());
    }

    QString toolTip;
    QIcon icon;
    int iconSets = 0;
    bool shown = false;
    bool available = true;
    int shows = 0;
    int hides = 0;
    int popups = 0;
    QMenu* poppedUp = nullptr;
    PressCallback callback;
};

// Serves downloads from a map of address -> content; unknown addresses fail.
class FakeDownloader : public Downloader {
public:
    bool download(const QUrl& url, const QString& localFile, int timeoutMs) override;
    QHash<QString, QByteArray> files;
    QStringList requested;
    int lastTimeout = 0;
};

// All doubles together, as the main window takes them.
struct FakeServices {
    FakeDialogs dialogs;
    FakeShell shell;
    FakeClipboard clipboard;
    FakeTray tray;
    FakeDownloader downloader;
    Services services() { return Services{dialogs, shell, clipboard, tray, downloader}; }
};

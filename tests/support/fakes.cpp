/*
 * Plays the user and the network for a test. Each dialog call logs a box, hands it to onBox if one
 * is set, and then takes its reply from the front of a queue filled beforehand; messages, inputs
 * and file paths have separate queues. An empty queue raises unexpected and gives a negative reply
 * instead of blocking. Downloads are looked up in a map and written to disk.
 */
#include "support/fakes.h"

#include "store/fileops.h"

Dialogs::Answer FakeDialogs::message(QWidget*, const QString& text, const QString& title, Icon icon,
                                     Buttons buttons, Answer defaultButton)
{
    Box box;
    box.kind = Box::Message;
    box.text = text;
    box.title = title;
    box.icon = icon;
    box.buttons = buttons;
    box.defaultButton = defaultButton;
    boxes.append(box);
    // Runs before the queue is looked at, so the callback can still script the answer to this very
    // box.
    if (onBox)
        onBox(box);
    // A box with only an Ok button has one possible answer, so it uses up no scripted one and is
    // never unexpected.
    if (buttons == Buttons::Ok)
        return Answer::Ok;
    if (answers.empty()) {
        ++unexpected;
        return Answer::No;
    }
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

QString FakeDialogs::input(QWidget*, const QString& prompt, const QString& title, const QString& defaultText)
{
    Box box;
    box.kind = Box::Input;
    box.text = prompt;
    box.title = title;
    box.defaultText = defaultText;
    boxes.append(box);
    if (onBox)
        onBox(box);
    if (inputs.empty()) {
        ++unexpected;
        return QString();
    }
    const QString a = inputs.front();
    inputs.pop_front();
    return a;
}

QString FakeDialogs::fileBox(Box::Kind kind, const QString& title, const QString& suggestedName,
                             const QString& filter)
{
    Box box;
    box.kind = kind;
    // The title doubles as the text, so texts() lists file dialogs too.
    box.text = title;
    box.title = title;
    box.defaultText = suggestedName;
    box.filter = filter;
    boxes.append(box);
    if (onBox)
        onBox(box);
    if (files.empty()) {
        ++unexpected;
        return QString();
    }
    const QString path = files.front();
    files.pop_front();
    return path;
}

QString FakeDialogs::openFileName(QWidget*, const QString& title, const QString& filter)
{
    return fileBox(Box::OpenFile, title, QString(), filter);
}

QString FakeDialogs::saveFileName(QWidget*, const QString& title, const QString& suggestedName,
                                  const QString& filter)
{
    return fileBox(Box::SaveFile, title, suggestedName, filter);
}

QStringList FakeDialogs::texts() const
{
    QStringList out;
    for (const Box& b : boxes)
        out.append(b.text);
    return out;
}

QStringList FakeDialogs::messageTexts() const
{
    QStringList out;
    for (const Box& b : boxes)
        if (b.kind == Box::Message)
            out.append(b.text);
    return out;
}

bool FakeDownloader::download(const QUrl& url, const QString& localFile, int timeoutMs)
{
    requested.append(url.toString());
    lastTimeout = timeoutMs;
    // Keys must be spelled as QUrl::toString() gives them. The request is logged even when it
    // fails.
    const auto it = files.constFind(url.toString());
    if (it == files.constEnd())
        return false;
    return !store::writeFileAtomically(localFile, *it).failed();
}

#include "platform/clipboardtext.h"

#ifdef LOMVIREXTA_WAYLAND
#include "platform/wayland/datacontrolclipboard.h"
#endif

#include <QClipboard>
#include <QGuiApplication>

#ifndef LOMVIREXTA_WAYLAND
// Built without libwayland-client: Qt's clipboard alone.
class DataControlClipboard {
public:
    static std::unique_ptr<DataControlClipboard> connect() { return nullptr; }
    QString text() { return QString(); }
    bool working() const { return false; }
};
#endif

QtClipboardText::QtClipboardText(bool managed)
{
    if (managed)
        manager_ = DataControlClipboard::connect();
}

QtClipboardText::~QtClipboardText() = default;

QString QtClipboardText::text()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A text this program put there is served by Qt itself, on this very thread: asked
    // for through the compositor, it could not be handed over while the thread waits.
    if (manager_ && manager_->working() && !clipboard->ownsClipboard()) {
        const QString managed = manager_->text();
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            return managed;
        return onX11_.take(managed, clipboard->text(QClipboard::Clipboard));
    }
    return clipboard->text(QClipboard::Clipboard);
}

QString LatestOfTwo::take(const QString& first, const QString& second)
{
    if (first != first_) {
        first_ = first;
        latest_ = first;
    }
    if (second != second_) {
        second_ = second;
        latest_ = second;
    }
    return latest_;
}

void QtClipboardText::clear()
{
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

void QtClipboardText::setText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

bool QtClipboardText::seesCopiesElsewhere() const
{
    if (manager_ && manager_->working())
        return true;
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

/*
 * Wraps Qt's tray icon and turns its activations into calls of one stored callback, which gets a
 * button number and the mouse position.
 */
#include "platform/tray.h"

#include <QCursor>
#include <QMenu>
#include <QSystemTrayIcon>

QtTray::QtTray() : icon_(std::make_unique<QSystemTrayIcon>())
{
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // Activations are dropped while no callback is set; calling an empty
                         // std::function would throw.
                         if (!callback_)
                             return;
                         // A double click, like a plain click, gives 1.
                         const int button = reason == QSystemTrayIcon::Context ? 2
                             : reason == QSystemTrayIcon::MiddleClick          ? 4
                                                                               : 1;
                         callback_(button, QCursor::pos());
                     });
}

QtTray::~QtTray() = default;

void QtTray::setToolTip(const QString& text)
{
    icon_->setToolTip(text);
}
void QtTray::setIcon(const QIcon& icon)
{
    icon_->setIcon(icon);
}
void QtTray::show()
{
    icon_->show();
}
void QtTray::hide()
{
    icon_->hide();
}
bool QtTray::isShown() const
{
    return icon_->isVisible();
}
bool QtTray::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}
void QtTray::setPressCallback(PressCallback callback)
{
    callback_ = std::move(callback);
}

void QtTray::popupMenu(QMenu* menu, QPoint globalPos)
{
    // popup() returns at once, so the menu must outlive this call.
    if (menu)
        menu->popup(globalPos);
}

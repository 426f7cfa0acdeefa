#pragma once
#include <QIcon>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;

// The icon in the desktop's notification area.
class Tray {
public:
    // The button pressed on the icon: 2 is the right button, anything else another one.
    using PressCallback = std::function<void(int button, QPoint globalPos)>;

    virtual ~Tray() = default;
    virtual void setToolTip(const QString& text) = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void show() = 0; // put the icon into the notification area
    virtual void hide() = 0; // take it out; harmless when it is not there
    virtual bool isShown() const = 0;
    // False when the desktop has no notification area: hiding the window to the tray
    // would then leave the user with no way back.
    virtual bool isAvailable() const = 0;
    virtual void setPressCallback(PressCallback callback) = 0;
    virtual void popupMenu(QMenu* menu, QPoint globalPos) = 0;
};

class QtTray : public Tray {
public:
    QtTray();
    ~QtTray() override;
    void setToolTip(const QString& text) override;
    void setIcon(const QIcon& icon) override;
    void show() override;
    void hide() override;
    bool isShown() const override;
    bool isAvailable() const override;
    void setPressCallback(PressCallback callback) override;
    void popupMenu(QMenu* menu, QPoint globalPos) override;

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
    PressCallback callback_;
};

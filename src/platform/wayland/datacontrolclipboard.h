#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

class QSocketNotifier;
struct wl_display;
struct wl_registry;
struct wl_seat;
struct zwlr_data_control_manager_v1;
struct zwlr_data_control_device_v1;
struct zwlr_data_control_offer_v1;

// The clipboard of a Wayland session as a clipboard manager sees it. A Wayland
// compositor tells an ordinary client of a new selection only while one of its windows
// has the keyboard focus; a client of the data-control protocol is told of every one.
// This is such a client, on a connection of its own beside the one Qt's windows use.
class DataControlClipboard {
public:
    // Connected to the session's compositor, or nullptr where there is no Wayland
    // session or its compositor does not offer the protocol.
    static std::unique_ptr<DataControlClipboard> connect();
    // Whether the session's compositor offers the protocol: one short round trip on a
    // connection of its own, made before the application chooses its window system.
    static bool offered();

    ~DataControlClipboard();
    DataControlClipboard(const DataControlClipboard&) = delete;
    DataControlClipboard& operator=(const DataControlClipboard&) = delete;

    // The text of the latest selection; empty when it holds no text. Read once per new
    // selection, so a caller that looks ten times a second costs a poll of the socket.
    QString text();
    // False once the compositor has ended the connection or the device.
    bool working() const { return !broken_; }

    // How long a source may take to hand over its text before the read gives up, so
    // that a stuck source never hangs the window's thread.
    static constexpr int readTimeoutMs = 500;

private:
    DataControlClipboard() = default;
    bool bind();
    void pump();
    QString receive(zwlr_data_control_offer_v1* offer, const QByteArray& mime);
    void dropOffer(zwlr_data_control_offer_v1* offer);

    // The protocol's events.
    static void onGlobal(void* self, wl_registry* registry, uint32_t name, const char* interface,
                         uint32_t version);
    static void onGlobalRemove(void*, wl_registry*, uint32_t) {}
    static void onDataOffer(void* self, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer);
    static void onSelection(void* self, zwlr_data_control_device_v1*, zwlr_data_control_offer_v1* offer);
    static void onFinished(void* self, zwlr_data_control_device_v1*);
    static void onPrimarySelection(void* self, zwlr_data_control_device_v1*,
                                   zwlr_data_control_offer_v1* offer);
    static void onOffer(void* self, zwlr_data_control_offer_v1* offer, const char* mime);

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_seat* seat_ = nullptr;
    zwlr_data_control_manager_v1* manager_ = nullptr;
    zwlr_data_control_device_v1* device_ = nullptr;
    std::unique_ptr<QSocketNotifier> notifier_;

    // Every live offer with the best text type it offers (empty: none).
    QHash<zwlr_data_control_offer_v1*, QByteArray> offers_;
    zwlr_data_control_offer_v1* selection_ = nullptr;
    bool changed_ = true;
    bool broken_ = false;
    QString text_;
};

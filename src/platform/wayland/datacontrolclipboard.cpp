#include "platform/wayland/datacontrolclipboard.h"

#include "wlr-data-control-unstable-v1-client-protocol.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

namespace {

const char* const managerInterface = "zwlr_data_control_manager_v1";

// The text types a source may offer, the best first.
int textRank(const char* mime)
{
    static const char* const types[] = {"UTF8_STRING", "text/plain", "text/plain;charset=utf-8"};
    for (int i = 0; i < 3; ++i)
        if (std::strcmp(mime, types[i]) == 0)
            return i + 1;
    return 0;
}

int rankOf(const QByteArray& mime)
{
    return mime.isEmpty() ? 0 : textRank(mime.constData());
}

// Only a session that names its compositor: without WAYLAND_DISPLAY libwayland would
// try a default socket, which an X11 session must not pick up by chance.
wl_display* connectToSession()
{
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return nullptr;
    return wl_display_connect(nullptr);
}

const wl_registry_listener probeListener = {
    [](void* found, wl_registry*, uint32_t, const char* interface, uint32_t) {
        if (std::strcmp(interface, managerInterface) == 0)
            *static_cast<bool*>(found) = true;
    },
    [](void*, wl_registry*, uint32_t) {},
};

} // namespace

bool DataControlClipboard::offered()
{
    wl_display* display = connectToSession();
    if (!display)
        return false;
    bool found = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &probeListener, &found);
    if (wl_display_roundtrip(display) < 0)
        found = false;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return found;
}

std::unique_ptr<DataControlClipboard> DataControlClipboard::connect()
{
    std::unique_ptr<DataControlClipboard> client(new DataControlClipboard);
    client->display_ = connectToSession();
    if (!client->display_ || !client->bind())
        return nullptr;
    return client;
}

bool DataControlClipboard::bind()
{
    static const wl_registry_listener registryListener = {onGlobal, onGlobalRemove};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &registryListener, this);
    if (wl_display_roundtrip(display_) < 0 || !manager_ || !seat_)
        return false;

    static const zwlr_data_control_device_v1_listener deviceListener = {onDataOffer, onSelection, onFinished,
                                                                        onPrimarySelection};
    device_ = zwlr_data_control_manager_v1_get_data_device(manager_, seat_);
    zwlr_data_control_device_v1_add_listener(device_, &deviceListener, this);
    // The compositor answers the new device with the current selection.
    if (wl_display_roundtrip(display_) < 0)
        return false;

    // Events keep coming while nobody asks for the text (the watcher is off); reading
    // them as they come keeps the compositor from finding this client's socket full.
    notifier_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { pump(); });
    return true;
}

DataControlClipboard::~DataControlClipboard()
{
    notifier_.reset();
    for (auto it = offers_.cbegin(); it != offers_.cend(); ++it)
        zwlr_data_control_offer_v1_destroy(it.key());
    if (device_)
        zwlr_data_control_device_v1_destroy(device_);
    if (manager_)
        zwlr_data_control_manager_v1_destroy(manager_);
    if (seat_)
        wl_seat_destroy(seat_);
    if (registry_)
        wl_registry_destroy(registry_);
    if (display_)
        wl_display_disconnect(display_);
}

QString DataControlClipboard::text()
{
    pump();
    if (!changed_)
        return text_;
    changed_ = false;
    text_.clear();
    if (selection_) {
        const QByteArray mime = offers_.value(selection_);
        if (!mime.isEmpty())
            text_ = receive(selection_, mime);
    }
    return text_;
}

// Reads whatever the compositor has sent, without waiting for more.
void DataControlClipboard::pump()
{
    if (broken_)
        return;
    while (wl_display_prepare_read(display_) != 0)
        wl_display_dispatch_pending(display_);
    wl_display_flush(display_);
    pollfd p{wl_display_get_fd(display_), POLLIN, 0};
    if (poll(&p, 1, 0) > 0)
        wl_display_read_events(display_);
    else
        wl_display_cancel_read(display_);
    wl_display_dispatch_pending(display_);
    if (wl_display_get_error(display_) != 0) {
        broken_ = true;
        notifier_.reset();
    }
}

QString DataControlClipboard::receive(zwlr_data_control_offer_v1* offer, const QByteArray& mime)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
        return QString();
    zwlr_data_control_offer_v1_receive(offer, mime.constData(), fds[1]);
    wl_display_flush(display_);
    close(fds[1]);

    QByteArray data;
    const QDeadlineTimer deadline(readTimeoutMs);
    char buffer[4096];
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, int(deadline.remainingTime()));
        if (ready == 0)
            break; // the source gave up or hangs: what came so far is not the whole text
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            data.append(buffer, n);
        } else if (n == 0) {
            close(fds[0]);
            return QString::fromUtf8(data);
        } else if (errno != EINTR && errno != EAGAIN) {
            break;
        }
    }
    close(fds[0]);
    return QString();
}

void DataControlClipboard::dropOffer(zwlr_data_control_offer_v1* offer)
{
    if (offer && offers_.remove(offer))
        zwlr_data_control_offer_v1_destroy(offer);
}

void DataControlClipboard::onGlobal(void* self, wl_registry* registry, uint32_t name, const char* interface,
                                    uint32_t version)
{
    auto* c = static_cast<DataControlClipboard*>(self);
    if (std::strcmp(interface, managerInterface) == 0 && !c->manager_) {
        c->manager_ = static_cast<zwlr_data_control_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_data_control_manager_v1_interface, qMin(version, 2u)));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !c->seat_) {
        // The first seat: a desktop with several seats is beyond this program.
        c->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
}

void DataControlClipboard::onDataOffer(void* self, zwlr_data_control_device_v1*,
                                       zwlr_data_control_offer_v1* offer)
{
    static const zwlr_data_control_offer_v1_listener offerListener = {onOffer};
    auto* c = static_cast<DataControlClipboard*>(self);
    c->offers_.insert(offer, QByteArray());
    zwlr_data_control_offer_v1_add_listener(offer, &offerListener, self);
}

void DataControlClipboard::onOffer(void* self, zwlr_data_control_offer_v1* offer, const char* mime)
{
    auto* c = static_cast<DataControlClipboard*>(self);
    auto it = c->offers_.find(offer);
    if (it != c->offers_.end() && textRank(mime) > rankOf(*it))
        *it = QByteArray(mime);
}

void DataControlClipboard::onSelection(void* self, zwlr_data_control_device_v1*,
                                       zwlr_data_control_offer_v1* offer)
{
    auto* c = static_cast<DataControlClipboard*>(self);
    if (c->selection_ != offer)
        c->dropOffer(c->selection_);
    c->selection_ = offer;
    c->changed_ = true;
}

void DataControlClipboard::onPrimarySelection(void* self, zwlr_data_control_device_v1*,
                                              zwlr_data_control_offer_v1* offer)
{
    // The selection made by marking text is not the clipboard.
    auto* c = static_cast<DataControlClipboard*>(self);
    if (offer != c->selection_)
        c->dropOffer(offer);
}

void DataControlClipboard::onFinished(void* self, zwlr_data_control_device_v1*)
{
    auto* c = static_cast<DataControlClipboard*>(self);
    c->broken_ = true;
}

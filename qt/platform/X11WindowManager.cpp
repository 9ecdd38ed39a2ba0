#include "X11WindowManager.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace timer {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// A property of 32-bit items of the given type; empty when it is missing or of another kind.
std::vector<std::uint32_t> Items(xcb_connection_t& connection, xcb_window_t window,
                                 xcb_atom_t property, xcb_atom_t type, std::uint32_t count) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        &connection, xcb_get_property(&connection, 0, window, property, type, 0, count), nullptr));
    if (!reply || reply->type != type || reply->format != 32) {
        return {};
    }
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

// A running window manager names a window of its own on the root, and that window names itself
// again; the name a manager that has gone left behind points at a window that does not.
bool WindowManagerRuns(xcb_connection_t& connection, xcb_window_t root, xcb_atom_t check) {
    const std::vector<std::uint32_t> named = Items(connection, root, check, XCB_ATOM_WINDOW, 1);
    return named.size() == 1 &&
           Items(connection, named.front(), check, XCB_ATOM_WINDOW, 1) == named;
}

} // namespace

X11WindowManager::X11WindowManager(xcb_connection_t& connection) : connection_(connection) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(&connection_)).data->root;
    static constexpr std::array<const char*, 4> kNames{"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                                       "_NET_FRAME_EXTENTS",
                                                       "_NET_REQUEST_FRAME_EXTENTS"};
    std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        cookies[i] = xcb_intern_atom(&connection_, 0,
                                     static_cast<std::uint16_t>(std::strlen(kNames[i])), kNames[i]);
    }
    std::array<xcb_atom_t, kNames.size()> atoms{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(&connection_, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : XCB_NONE;
    }
    const auto [check, supported, frameExtents, requestFrameExtents] = atoms;
    frameExtents_ = frameExtents;
    requestFrameExtents_ = requestFrameExtents;
    if (!WindowManagerRuns(connection_, root_, check)) {
        return;
    }
    const std::vector<std::uint32_t> features =
        Items(connection_, root_, supported, XCB_ATOM_ATOM, 4096);
    const auto offers = [&](xcb_atom_t atom) {
        return std::find(features.begin(), features.end(), atom) != features.end();
    };
    if (offers(frameExtents_)) {
        news_ = offers(requestFrameExtents_) ? FrameNews::OnRequest : FrameNews::AfterMapping;
    }
}

X11WindowManager::~X11WindowManager() {
    if (watched_ != XCB_NONE && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

void X11WindowManager::Watch(QWidget& window, std::function<void(std::optional<QMargins>)> told) {
    if (watched_ == XCB_NONE) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    watched_ = static_cast<xcb_window_t>(window.winId());
    told_ = std::move(told);
    if (const std::optional<QMargins> frame = ReadFrame()) {
        told_(frame);
    }
}

void X11WindowManager::RequestFrame(QWidget& window) {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = static_cast<xcb_window_t>(window.winId());
    request.type = requestFrameExtents_;
    xcb_send_event(&connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(&connection_);
}

// The window gets PropertyNotify events for its own properties: Qt asks for them.
bool X11WindowManager::nativeEventFilter(const QByteArray& eventType, void* message,
                                         qintptr* /*result*/) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
    if (change->window == watched_ && change->atom == frameExtents_ && told_) {
        told_(change->state == XCB_PROPERTY_DELETE ? std::nullopt : ReadFrame());
    }
    return false;
}

// _NET_FRAME_EXTENTS holds left, right, top and bottom.
std::optional<QMargins> X11WindowManager::ReadFrame() const {
    const std::vector<std::uint32_t> extents =
        Items(connection_, watched_, frameExtents_, XCB_ATOM_CARDINAL, 4);
    if (extents.size() != 4) {
        return std::nullopt;
    }
    const auto side = [&](std::size_t i) { return static_cast<int>(extents[i]); };
    return QMargins(side(0), side(2), side(1), side(3));
}

} // namespace timer

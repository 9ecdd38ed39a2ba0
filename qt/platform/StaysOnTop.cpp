#include "StaysOnTop.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace timer {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

xcb_connection_t* X11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace

TStaysOnTop::TStaysOnTop(QWidget& window) : window_(window), connection_(X11Connection()) {
    if (connection_ == nullptr) {
        return;
    }
    static constexpr std::array<const char*, 2> kNames{"_NET_WM_STATE", "_NET_WM_STATE_ABOVE"};
    std::array<xcb_intern_atom_cookie_t, kNames.size()> cookies{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        cookies[i] = xcb_intern_atom(connection_, 0,
                                     static_cast<std::uint16_t>(std::strlen(kNames[i])), kNames[i]);
    }
    std::array<xcb_atom_t, kNames.size()> atoms{};
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection_, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : XCB_NONE;
    }
    state_ = atoms[0];
    stateAbove_ = atoms[1];
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TStaysOnTop::~TStaysOnTop() {
    if (connection_ != nullptr && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

// Qt puts _NET_WM_STATE_ABOVE in the state it gives the window before mapping it, which is
// when a window manager reads it. Changing the flag of a window already made would make it
// anew, so it is set only before.
void TStaysOnTop::Restore(bool above) {
    above_ = above;
    if (above && connection_ != nullptr && !window_.testAttribute(Qt::WA_WState_Created)) {
        window_.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
}

// The window manager removes the state of a window that is unmapped, and the window learns of
// the unmapping first: what it removes then is not the user's doing. A reading that finds the
// state already gone is of an event that a removal follows, judged when it comes.
bool TStaysOnTop::nativeEventFilter(const QByteArray& eventType, void* message,
                                    qintptr* /*result*/) {
    const xcb_window_t window = static_cast<xcb_window_t>(window_.internalWinId());
    if (eventType != "xcb_generic_event_t" || window == XCB_NONE) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
    case XCB_MAP_NOTIFY:
        if (static_cast<const xcb_map_notify_event_t*>(message)->window == window) {
            mapped_ = true;
            Read();
        }
        break;
    case XCB_UNMAP_NOTIFY:
        if (static_cast<const xcb_unmap_notify_event_t*>(message)->window == window) {
            mapped_ = false;
        }
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window != window || change->atom != state_ || !mapped_) {
            break;
        }
        if (change->state == XCB_PROPERTY_DELETE) {
            Take(false);
        } else {
            Read();
        }
        break;
    }
    default:
        break;
    }
    return false;
}

void TStaysOnTop::Read() {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, static_cast<xcb_window_t>(window_.internalWinId()), state_,
                         XCB_ATOM_ATOM, 0, 64),
        nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32) {
        return;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    bool above = false;
    for (int i = 0; i < count; ++i) {
        above = above || atoms[i] == stateAbove_;
    }
    Take(above);
}

void TStaysOnTop::Take(bool above) {
    if (above == above_) {
        return;
    }
    above_ = above;
    if (Changed) {
        Changed();
    }
}

} // namespace timer

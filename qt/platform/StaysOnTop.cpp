#include "StaysOnTop.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstddef>

namespace timer {
namespace {

enum Atom : std::size_t { kState, kStateAbove };

xcb_connection_t* X11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace

TStaysOnTop::TStaysOnTop(QWidget& window) : window_(window), connection_(X11Connection()) {
    if (connection_ == nullptr) {
        return;
    }
    atoms_.emplace(*connection_,
                   std::initializer_list<const char*>{"_NET_WM_STATE", "_NET_WM_STATE_ABOVE"});
    stateReading_.emplace(
        *connection_, XCB_ATOM_ATOM, 64,
        [this](const std::optional<std::vector<std::uint32_t>>& states) { Answered(states); });
    QCoreApplication::instance()->installNativeEventFilter(this);
}

TStaysOnTop::~TStaysOnTop() {
    if (connection_ != nullptr && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

// Qt puts _NET_WM_STATE_ABOVE in the state it gives the window before mapping it, which is
// when a window manager reads it. Changing the flag of a window already made would make it
// anew (Qt-18): a window made ahead of its first showing is given the state itself, which Qt
// keeps as it adds its own before mapping.
void TStaysOnTop::Restore(bool above) {
    above_ = above;
    if (!above || connection_ == nullptr) {
        return;
    }
    if (!window_.testAttribute(Qt::WA_WState_Created)) {
        window_.setWindowFlag(Qt::WindowStaysOnTopHint);
        return;
    }
    const xcb_atom_t state = (*atoms_)[kStateAbove];
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND,
                        static_cast<xcb_window_t>(window_.internalWinId()), (*atoms_)[kState],
                        XCB_ATOM_ATOM, 32, 1, &state);
}

// The window manager removes the state of a window that is unmapped, and the window learns of
// the unmapping first: what it removes then is not the user's doing, and a reading still on its
// way is dropped. A reading that finds the state already gone is of an event that a removal
// follows, judged when it comes.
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
            stateReading_->Drop();
        }
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        if (change->window != window || change->atom != (*atoms_)[kState] || !mapped_) {
            break;
        }
        if (change->state == XCB_PROPERTY_DELETE) {
            stateReading_->Drop();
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
    stateReading_->Ask(static_cast<xcb_window_t>(window_.internalWinId()), (*atoms_)[kState]);
}

void TStaysOnTop::Answered(const std::optional<std::vector<std::uint32_t>>& states) {
    if (!states) {
        return;
    }
    Take(std::find(states->begin(), states->end(), (*atoms_)[kStateAbove]) != states->end());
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

#include "X11WindowManager.h"

#include "X11Properties.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace timer {
namespace {

enum Atom : std::size_t { kCheck, kSupported, kFrameExtents, kRequestFrameExtents };

// The check reads a missing property as one without items.
std::vector<std::uint32_t> TakeAnyItems(xcb_connection_t& connection,
                                        xcb_get_property_cookie_t asked, xcb_atom_t type) {
    return TakeItems(connection, asked, type).value_or(std::vector<std::uint32_t>());
}

std::vector<std::uint32_t> Items(xcb_connection_t& connection, xcb_window_t window,
                                 xcb_atom_t property, xcb_atom_t type, std::uint32_t count) {
    return TakeAnyItems(connection, AskItems(connection, window, property, type, count), type);
}

// _NET_FRAME_EXTENTS holds left, right, top and bottom.
std::optional<QMargins> FrameOf(const std::optional<std::vector<std::uint32_t>>& extents) {
    if (!extents || extents->size() != 4) {
        return std::nullopt;
    }
    const auto side = [&](std::size_t i) { return static_cast<int>((*extents)[i]); };
    return QMargins(side(0), side(2), side(1), side(3));
}

} // namespace

X11WindowManager::X11WindowManager(xcb_connection_t& connection)
    : connection_(connection),
      root_(xcb_setup_roots_iterator(xcb_get_setup(&connection_)).data->root),
      atoms_(connection_, {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_FRAME_EXTENTS",
                           "_NET_REQUEST_FRAME_EXTENTS"}),
      frameReading_(connection_, XCB_ATOM_CARDINAL, 4,
                    [this](const std::optional<std::vector<std::uint32_t>>& extents) {
                        if (told_) {
                            told_(FrameOf(extents));
                        }
                    }) {}

X11WindowManager::~X11WindowManager() {
    if (watched_ != XCB_NONE && QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

// A running window manager names a window of its own on the root, and that window names itself
// again; the name a manager that has gone left behind points at a window that does not. Both of
// the root's properties are asked for at once, so that their answers come in one wait.
WindowManager::FrameNews X11WindowManager::Frames() const {
    if (news_) {
        return *news_;
    }
    news_ = FrameNews::Never;
    const xcb_atom_t check = atoms_[kCheck];
    const xcb_get_property_cookie_t askedName =
        AskItems(connection_, root_, check, XCB_ATOM_WINDOW, 1);
    const xcb_get_property_cookie_t askedFeatures =
        AskItems(connection_, root_, atoms_[kSupported], XCB_ATOM_ATOM, 4096);
    const std::vector<std::uint32_t> named = TakeAnyItems(connection_, askedName, XCB_ATOM_WINDOW);
    const std::vector<std::uint32_t> features =
        TakeAnyItems(connection_, askedFeatures, XCB_ATOM_ATOM);
    if (named.size() != 1 ||
        Items(connection_, named.front(), check, XCB_ATOM_WINDOW, 1) != named) {
        return *news_;
    }
    const auto offers = [&](xcb_atom_t atom) {
        return std::find(features.begin(), features.end(), atom) != features.end();
    };
    if (offers(atoms_[kFrameExtents])) {
        news_ =
            offers(atoms_[kRequestFrameExtents]) ? FrameNews::OnRequest : FrameNews::AfterMapping;
    }
    return *news_;
}

void X11WindowManager::Watch(QWidget& window, std::function<void(std::optional<QMargins>)> told) {
    if (watched_ == XCB_NONE) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    // A window made here has no frame yet, and one a manager sets from now on comes as a
    // PropertyNotify event: the reading is a round trip saved at the first showing.
    const bool madeHere = !window.testAttribute(Qt::WA_WState_Created);
    watched_ = static_cast<xcb_window_t>(window.winId());
    told_ = std::move(told);
    if (madeHere) {
        return;
    }
    if (const std::optional<QMargins> frame = ReadFrame()) {
        told_(frame);
    }
}

void X11WindowManager::RequestFrame(QWidget& window) {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = static_cast<xcb_window_t>(window.winId());
    request.type = atoms_[kRequestFrameExtents];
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
    if (change->window != watched_ || change->atom != atoms_[kFrameExtents] || !told_) {
        return false;
    }
    if (change->state == XCB_PROPERTY_DELETE) {
        frameReading_.Drop();
        told_(std::nullopt);
    } else {
        frameReading_.Ask(watched_, atoms_[kFrameExtents]);
    }
    return false;
}

std::optional<QMargins> X11WindowManager::ReadFrame() const {
    return FrameOf(TakeItems(
        connection_, AskItems(connection_, watched_, atoms_[kFrameExtents], XCB_ATOM_CARDINAL, 4),
        XCB_ATOM_CARDINAL));
}

} // namespace timer

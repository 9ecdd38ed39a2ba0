/*
 * Reads the button from the X server on each call where the application has an X11 connection, and
 * answers std::nullopt otherwise. Which of the two it is gets settled once, as
 * DesktopPointerButtons makes the object.
 */
#include "PointerButtons.h"

#include "X11Reply.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace timer {
namespace {

// The button mask of the root window's pointer, through the application's own X connection.
class X11PointerButtons final : public PointerButtons {
public:
    // The connection is Qt's and only borrowed, so this must not be asked once the application
    // object is gone.
    explicit X11PointerButtons(xcb_connection_t& connection)
        : connection_(connection),
          root_(xcb_setup_roots_iterator(xcb_get_setup(&connection)).data->root) {}

    std::optional<bool> FirstButtonDown() override {
        const X11Reply<xcb_query_pointer_reply_t> reply(
            xcb_query_pointer_reply(&connection_, xcb_query_pointer(&connection_, root_), nullptr));
        // A failed query leaves no reply, which counts as not told rather than as a button that is
        // up.
        if (!reply) {
            return std::nullopt;
        }
        return (reply->mask & XCB_BUTTON_MASK_1) != 0;
    }

private:
    xcb_connection_t& connection_;
    xcb_window_t root_;
};

class UntoldPointerButtons final : public PointerButtons {
public:
    std::optional<bool> FirstButtonDown() override { return std::nullopt; }
};

} // namespace

std::unique_ptr<PointerButtons> DesktopPointerButtons() {
    if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (xcb_connection_t* connection = x11->connection()) {
            return std::make_unique<X11PointerButtons>(*connection);
        }
    }
    return std::make_unique<UntoldPointerButtons>();
}

} // namespace timer

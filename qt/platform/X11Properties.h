#pragma once

#include <QObject>

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace timer {

// A window property of 32-bit items, asked for without waiting for its answer.
xcb_get_property_cookie_t AskItems(xcb_connection_t& connection, xcb_window_t window,
                                   xcb_atom_t property, xcb_atom_t type, std::uint32_t count);
// Its items; none when the property is missing or of another type or format.
std::optional<std::vector<std::uint32_t>>
TakeItems(xcb_connection_t& connection, xcb_get_property_cookie_t asked, xcb_atom_t type);

// A property read again as its window's events tell of a change, the answer taken once the
// event loop comes back, not in the middle of those events: read there, each change held the
// window system's events that followed up for a round trip to an X server still busy with
// the window manager's mapping, the window's first painting among them. A change told before
// the answer to an earlier one is taken asks again, and only the newer answer is handed on.
class X11PropertyReading : public QObject {
public:
    using Answered = std::function<void(std::optional<std::vector<std::uint32_t>>)>;

    X11PropertyReading(xcb_connection_t& connection, xcb_atom_t type, std::uint32_t count,
                       Answered answered);
    ~X11PropertyReading() override;
    X11PropertyReading(const X11PropertyReading&) = delete;
    X11PropertyReading& operator=(const X11PropertyReading&) = delete;

    void Ask(xcb_window_t window, xcb_atom_t property);
    // An answer on its way is not handed on: a change told since makes it out of date.
    void Drop();

private:
    void Take();

    xcb_connection_t& connection_;
    xcb_atom_t type_;
    std::uint32_t count_;
    Answered answered_;
    std::optional<xcb_get_property_cookie_t> asked_;
    bool taking_ = false;
};

} // namespace timer

#pragma once

#include <xcb/xcb.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace timer {

// Atoms asked of the X server as this is made and taken when first needed: the server answers
// while the program goes on with its start, so the first use finds the answer there instead of
// waiting a round trip for it.
class X11Atoms {
public:
    X11Atoms(xcb_connection_t& connection, std::initializer_list<const char*> names);
    ~X11Atoms();
    X11Atoms(const X11Atoms&) = delete;
    X11Atoms& operator=(const X11Atoms&) = delete;

    // The atom of the name at that place in the list; XCB_NONE if the server gave none.
    xcb_atom_t operator[](std::size_t index) const;

private:
    void Take() const;

    xcb_connection_t& connection_;
    mutable std::vector<xcb_intern_atom_cookie_t> asked_;
    mutable std::vector<xcb_atom_t> atoms_;
};

} // namespace timer

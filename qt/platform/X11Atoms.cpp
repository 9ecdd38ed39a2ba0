#include "X11Atoms.h"

#include "X11Reply.h"

#include <cstdint>
#include <cstring>

namespace timer {

X11Atoms::X11Atoms(xcb_connection_t& connection, std::initializer_list<const char*> names)
    : connection_(connection) {
    asked_.reserve(names.size());
    for (const char* name : names) {
        asked_.push_back(
            xcb_intern_atom(&connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    }
    // Sent now: xcb would hold the requests until the first wait for an answer.
    xcb_flush(&connection_);
}

// An answer never taken would stay in the connection's queue.
X11Atoms::~X11Atoms() {
    for (const xcb_intern_atom_cookie_t& cookie : asked_) {
        xcb_discard_reply(&connection_, cookie.sequence);
    }
}

xcb_atom_t X11Atoms::operator[](std::size_t index) const {
    Take();
    return atoms_[index];
}

void X11Atoms::Take() const {
    if (asked_.empty()) {
        return;
    }
    atoms_.reserve(asked_.size());
    for (const xcb_intern_atom_cookie_t& cookie : asked_) {
        const X11Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(&connection_, cookie, nullptr));
        atoms_.push_back(reply ? reply->atom : XCB_NONE);
    }
    asked_.clear();
}

} // namespace timer

/*
 * Reads window properties over xcb in two steps, so that the request goes out first and the reply
 * is collected later. Ask replaces a pending request, flushes and queues one Take on the event
 * loop; Take hands the answer to the callback, or does nothing if Drop came in between.
 */
#include "X11Properties.h"

#include "X11Reply.h"

#include <utility>

namespace timer {

xcb_get_property_cookie_t AskItems(xcb_connection_t& connection, xcb_window_t window,
                                   xcb_atom_t property, xcb_atom_t type, std::uint32_t count) {
    return xcb_get_property(&connection, 0, window, property, type, 0, count);
}

std::optional<std::vector<std::uint32_t>>
TakeItems(xcb_connection_t& connection, xcb_get_property_cookie_t asked, xcb_atom_t type) {
    const X11Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(&connection, asked, nullptr));
    if (!reply || reply->type != type || reply->format != 32) {
        return std::nullopt;
    }
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length comes in bytes and the items are four bytes each: a length of 16 gives 4 items.
    return std::vector<std::uint32_t>(items,
                                      items + xcb_get_property_value_length(reply.get()) / 4);
}

X11PropertyReading::X11PropertyReading(xcb_connection_t& connection, xcb_atom_t type,
                                       std::uint32_t count, Answered answered)
    : connection_(connection), type_(type), count_(count), answered_(std::move(answered)) {}

X11PropertyReading::~X11PropertyReading() {
    Drop();
}

void X11PropertyReading::Ask(xcb_window_t window, xcb_atom_t property) {
    Drop();
    asked_ = AskItems(connection_, window, property, type_, count_);
    xcb_flush(&connection_);
    // A Take still queued from an earlier Ask, even one since dropped, collects this newer
    // request.
    if (!taking_) {
        taking_ = true;
        QMetaObject::invokeMethod(
            this, [this] { Take(); }, Qt::QueuedConnection);
    }
}

void X11PropertyReading::Drop() {
    if (asked_) {
        xcb_discard_reply(&connection_, asked_->sequence);
        asked_.reset();
    }
}

void X11PropertyReading::Take() {
    taking_ = false;
    if (!asked_) {
        return;
    }
    // Emptied before the callback runs, so that an Ask made from inside it keeps its own request.
    const xcb_get_property_cookie_t asked = *std::exchange(asked_, std::nullopt);
    answered_(TakeItems(connection_, asked, type_));
}

} // namespace timer

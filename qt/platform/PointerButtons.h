#pragma once

#include <memory>
#include <optional>

namespace timer {

// Whether the pointer's first button is down, as the window system tells any client. X11 tells
// it also while the window manager holds the pointer for a drag on the window's frame, which Qt
// does not pass on: the one sign that such a drag goes on while the pointer rests. Asked only
// while a drag may be under way. Tests bring their own.
class PointerButtons {
public:
    virtual ~PointerButtons() = default;
    // std::nullopt where the platform does not tell (Wayland, the offscreen platform).
    virtual std::optional<bool> FirstButtonDown() = 0;
};

// The pointer of the desktop the program runs on.
std::unique_ptr<PointerButtons> DesktopPointerButtons();

} // namespace timer

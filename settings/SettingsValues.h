#pragma once

#include "Geometry.h"

#include <string>

namespace timer {

// The window's own options that a run leaves to the next, each one a row of
// kAddedSettings (SettingsRows.h). Their defaults are what a settings file written before
// an option existed gives.
struct WindowOptions {
    bool alwaysOnTop = false;

    friend bool operator==(const WindowOptions&, const WindowOptions&) = default;
};

// What one run leaves to the next: the reset time as typed, the format row, the window's
// outer bounds in screen pixels, and its options.
struct SettingsValues {
    std::string resetTime;
    int formatIndex = 0;
    Bounds bounds;
    WindowOptions options;

    friend bool operator==(const SettingsValues&, const SettingsValues&) = default;
};

} // namespace timer

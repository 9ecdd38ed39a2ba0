#pragma once

#include "Color.h"
#include "Geometry.h"

#include <cstddef>
#include <cstdint>

// A window as its form description gives it: generated at build time from the .ui file, so
// places, sizes, fonts, captions and the tab order are written down once.
namespace timer::form {

enum class ControlKind { Label, Button, ComboBox, Edit };

struct FontRecord {
    const char* family; // nullptr: the window's font
    int pixelHeight;    // character height at 96 pixels per inch
    bool bold;
};

struct FormRecord {
    const char* caption;
    Size client;
    FontRecord font;
};

struct ControlRecord {
    const char* name;
    ControlKind kind;
    Bounds bounds;
    const char* text;
    bool visible;
    FontRecord font;
    bool hasColors;
    Rgb textColor;
    Rgb backgroundColor;
    bool centred;
    const char* const* items;
    std::size_t itemCount;
    int itemHeight;             // a list's rows in pixels; 0: as tall as the font needs
    const char* accessibleName; // what assistive technologies call it; "": none given
    bool tabStop;
};

struct ActionRecord {
    const char* name;
    const char* caption;  // '&' marks the access letter
    const char* shortcut; // such as "Ctrl+S"
};

} // namespace timer::form

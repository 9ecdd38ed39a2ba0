#pragma once

#include "Geometry.h"

#include <string>

namespace timer {

class RegistryStore;

// The window's outer bounds in screen pixels, and one of them.
using FormBounds = Bounds;
using FormBound = Bound;

// What one run leaves to the next: the reset time as typed, the format row and the
// window's bounds.
struct SettingsValues {
    std::string resetTime;
    int formatIndex = 0;
    FormBounds bounds;

    bool operator==(const SettingsValues&) const = default;
};

// Where loaded settings go: the window takes each value as it is read.
class SettingsSeam {
public:
    virtual void SetResetTime(std::string text) = 0;
    // The seconds become those of the reset time and the display is refreshed.
    virtual void CountFromResetTime() = 0;
    // Selects a row without raising the list's change event; a row that does not exist
    // leaves none selected.
    virtual void SetFormatIndex(int index) = 0;
    // A bound kept from an earlier run, in this display's pixels: the window starts with it.
    virtual void SetStartBound(FormBound bound, int value) = 0;

protected:
    ~SettingsSeam() = default;
};

// The settings are carried from one run to the next under
// HKEY_CURRENT_USER\SOFTWARE\<vendor>\<product>, in the user's own store or in the one
// given. Errors are raised, not caught: whatever was read or written before one stays in
// place. The six values are saved together, in one step where the store can: in the
// settings file all six are stored or none.
void LoadSettings(SettingsSeam& window);
void LoadSettings(SettingsSeam& window, RegistryStore& store);
void SaveSettings(const SettingsValues& values);
void SaveSettings(const SettingsValues& values, RegistryStore& store);

} // namespace timer

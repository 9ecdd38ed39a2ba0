#pragma once

#include "Geometry.h"

#include <string>

namespace timer {

class RegistryStore;

// The window's outer bounds in screen pixels, and one of them.
using FormBounds = Bounds;
using FormBound = Bound;

// What the settings need of the window: the reset time, the format row and the bounds.
class SettingsSeam {
public:
    virtual std::string ResetTime() const = 0;
    virtual void SetResetTime(std::string text) = 0;
    // The seconds become those of the reset time and the display is refreshed.
    virtual void CountFromResetTime() = 0;
    virtual int FormatIndex() const = 0;
    // Selects a row without raising the list's change event; a row that does not exist
    // leaves none selected.
    virtual void SetFormatIndex(int index) = 0;
    // The bounds to keep for the next run.
    virtual FormBounds Bounds() const = 0;
    // A bound kept from an earlier run, in this display's pixels: the window starts with it.
    virtual void SetStartBound(FormBound bound, int value) = 0;

protected:
    ~SettingsSeam() = default;
};

// The reset time, the format row and the window's bounds, carried from one run to the
// next under HKEY_CURRENT_USER\SOFTWARE\<vendor>\<product>, in the user's own store or
// in the one given. Errors are raised, not caught: whatever was read or written before
// one stays in place. The six values are saved together, in one step where the store
// can: in the settings file all six are stored or none.
void LoadSettings(SettingsSeam& window);
void LoadSettings(SettingsSeam& window, RegistryStore& store);
void SaveSettings(const SettingsSeam& window);
void SaveSettings(const SettingsSeam& window, RegistryStore& store);

} // namespace timer

#pragma once

#include "SettingsRows.h"
#include "SettingsValues.h"

#include <vector>

namespace timer {

class RegistryStore;

// The settings are carried from one run to the next under
// HKEY_CURRENT_USER\SOFTWARE\<vendor>\<product>, in the user's own store or in the one
// given. Loading hands each value to the countdown or the window as it is read, then
// counts from the reset time. Errors are raised, not caught: whatever was read or written
// before one stays in place. The values are saved together, in one step where the store
// can: in the settings file all of them are stored or none.
void LoadSettings(SettingsTarget target);
void LoadSettings(SettingsTarget target, RegistryStore& store);
// The window's bounds as the last run kept them, read ahead of the load by a window that is
// made at its place: one that is missing or unreadable is left out without a word, as the
// load that follows tells of it.
std::vector<StartBound> PeekStartBounds();
std::vector<StartBound> PeekStartBounds(RegistryStore& store);
void SaveSettings(const SettingsValues& values);
void SaveSettings(const SettingsValues& values, RegistryStore& store);

} // namespace timer

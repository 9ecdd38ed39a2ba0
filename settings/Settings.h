#pragma once

#include "SettingsRows.h"
#include "SettingsValues.h"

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
void SaveSettings(const SettingsValues& values);
void SaveSettings(const SettingsValues& values, RegistryStore& store);

} // namespace timer

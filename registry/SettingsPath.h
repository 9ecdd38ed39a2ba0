#pragma once

#include <filesystem>

namespace timer {

// Where the settings file lives: $XDG_CONFIG_HOME/<vendor>/<product>.reg, with ~/.config when
// the variable is unset or not an absolute path.
std::filesystem::path SettingsFilePath();

} // namespace timer

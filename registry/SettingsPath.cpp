/*
 * Builds the settings path from the environment, falling back to the user database for the home
 * folder when HOME is unset or empty.
 */
#include "SettingsPath.h"

#include "ProgramIdentity.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace timer {
namespace {

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    // A user without an entry there gets the root folder as home.
    return user != nullptr ? std::filesystem::path(user->pw_dir) : std::filesystem::path("/");
}

} // namespace

std::filesystem::path SettingsFilePath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // An empty variable is not an absolute path, so it falls back too.
    const std::filesystem::path base =
        configHome != nullptr && std::filesystem::path(configHome).is_absolute()
            ? std::filesystem::path(configHome)
            : HomeFolder() / ".config";
    return base / identity::kSettingsFolder / identity::kSettingsFileName;
}

} // namespace timer

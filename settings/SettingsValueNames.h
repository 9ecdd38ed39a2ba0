#pragma once

#include "Settings.h"

#include <array>
#include <string_view>

namespace timer {

// The six stored values, in the order they are read and written: a value that cannot be
// read stops the load there, with those before it already taken.
enum class SettingsValue { ResetTime, FormatIndex, Height, Width, Top, Left };

struct SettingsValueName {
    SettingsValue value;
    std::string_view name;
    // The reset time is stored as text, the rest as integers.
    bool isText;
};

inline constexpr std::array<SettingsValueName, 6> kSettingsValueNames{{
    {SettingsValue::ResetTime, "resetTime", true},
    {SettingsValue::FormatIndex, "itemIndex", false},
    {SettingsValue::Height, "formHeight", false},
    {SettingsValue::Width, "formWidth", false},
    {SettingsValue::Top, "formTop", false},
    {SettingsValue::Left, "formLeft", false},
}};

} // namespace timer

#pragma once

#include "Countdown.h"
#include "Registry.h"
#include "SettingsValues.h"

#include <array>
#include <optional>
#include <string_view>

namespace timer {

// Where loaded settings go besides the countdown.
class SettingsWindow {
public:
    // A bound kept from an earlier run, in this display's pixels: the window starts with it.
    virtual void SetStartBound(Bound bound, int value) = 0;
    virtual void SetOptions(const WindowOptions& options) = 0;

protected:
    ~SettingsWindow() = default;
};

struct SettingsTarget {
    Countdown& countdown;
    SettingsWindow& window;
};

// One of the six values that every version stores, read and written in the order of
// kStoredSettings. One that is missing or of another type stops the load with an error,
// those before it already taken.
struct StoredSetting {
    std::string_view name;
    void (*load)(TRegistry& registry, std::string_view name, SettingsTarget& target);
    void (*save)(TRegistry& registry, std::string_view name, const SettingsValues& values);
    // The window's bound the value is, for a window made at its place before the load.
    std::optional<Bound> startBound{};
};

// A value added in a later version, read before the six and written after them. One that
// is missing or unreadable (a file of an older version) loads silently as the option's
// default, and older versions keep it without reading it.
struct AddedSetting {
    std::string_view name;
    void (*load)(TRegistry& registry, std::string_view name, WindowOptions& options);
    void (*save)(TRegistry& registry, std::string_view name, const WindowOptions& options);
};

namespace settings_rows {

constexpr StoredSetting ResetTime(std::string_view name) {
    return {name,
            [](TRegistry& registry, std::string_view value, SettingsTarget& target) {
                target.countdown.SetResetTime(registry.ReadString(value));
            },
            [](TRegistry& registry, std::string_view value, const SettingsValues& values) {
                registry.WriteString(value, values.resetTime);
            }};
}

constexpr StoredSetting Format(std::string_view name) {
    return {name,
            [](TRegistry& registry, std::string_view value, SettingsTarget& target) {
                target.countdown.SelectFormat(registry.ReadInteger(value));
            },
            [](TRegistry& registry, std::string_view value, const SettingsValues& values) {
                registry.WriteInteger(value, values.formatIndex);
            }};
}

template <Bound side, int Bounds::*field>
constexpr StoredSetting WindowBound(std::string_view name) {
    return {name,
            [](TRegistry& registry, std::string_view value, SettingsTarget& target) {
                target.window.SetStartBound(side, registry.ReadInteger(value));
            },
            [](TRegistry& registry, std::string_view value, const SettingsValues& values) {
                registry.WriteInteger(value, values.bounds.*field);
            },
            side};
}

// A switch, stored as a 32-bit integer 0 or 1; any other number is as unreadable as a
// value of another type.
template <bool WindowOptions::*field> constexpr AddedSetting Switch(std::string_view name) {
    return {name,
            [](TRegistry& registry, std::string_view value, WindowOptions& options) {
                const std::optional<std::int32_t> stored = registry.TryReadInteger(value);
                if (stored == 0 || stored == 1) {
                    options.*field = stored == 1;
                }
            },
            [](TRegistry& registry, std::string_view value, const WindowOptions& options) {
                registry.WriteInteger(value, options.*field ? 1 : 0);
            }};
}

} // namespace settings_rows

inline constexpr std::array kStoredSettings{
    settings_rows::ResetTime("resetTime"),
    settings_rows::Format("itemIndex"),
    settings_rows::WindowBound<Bound::Height, &Bounds::height>("formHeight"),
    settings_rows::WindowBound<Bound::Width, &Bounds::width>("formWidth"),
    settings_rows::WindowBound<Bound::Top, &Bounds::top>("formTop"),
    settings_rows::WindowBound<Bound::Left, &Bounds::left>("formLeft"),
};

inline constexpr std::array kAddedSettings{
    settings_rows::Switch<&WindowOptions::alwaysOnTop>("alwaysOnTop"),
};

} // namespace timer

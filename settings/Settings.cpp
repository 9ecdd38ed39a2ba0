/*
 * Moves the program's settings between the registry and the running window by walking two tables,
 * kStoredSettings and kAddedSettings, whose entries carry their own load and save functions. Load,
 * Peek and Save hold the work; the public functions differ in whether the registry object is built
 * on a given store. Peek reads just the entries marked as start bounds, without needing a window.
 */
#include "Settings.h"

#include "ProgramIdentity.h"
#include "Registry.h"

namespace timer {
namespace {

void Load(SettingsTarget& target, TRegistry& registry) {
    // A key that cannot be opened leaves the target untouched, so it keeps the values it had.
    if (!registry.OpenKey(identity::kRegistryKey, false)) {
        return;
    }
    // First, since they cannot fail: an error in one of the six then costs no option.
    WindowOptions options;
    for (const AddedSetting& setting : kAddedSettings) {
        setting.load(registry, setting.name, options);
    }
    target.window.SetOptions(options);
    for (const StoredSetting& setting : kStoredSettings) {
        setting.load(registry, setting.name, target);
    }
    // Last, when the stored values are in the target. An exception from one of the loads above
    // skips this, though the options are already set.
    target.countdown.CountFromResetTime();
}

std::vector<StartBound> Peek(TRegistry& registry) {
    std::vector<StartBound> bounds;
    if (!registry.OpenKey(identity::kRegistryKey, false)) {
        return bounds;
    }
    for (const StoredSetting& setting : kStoredSettings) {
        if (!setting.startBound) {
            continue;
        }
        // A bound without a readable integer is left out of the list, so callers must go by the
        // bound in each entry, not by its position.
        if (const std::optional<std::int32_t> value = registry.TryReadInteger(setting.name)) {
            bounds.push_back({*setting.startBound, *value});
        }
    }
    return bounds;
}

void Save(const SettingsValues& values, TRegistry& registry) {
    registry.OpenKey(identity::kRegistryKey, true);
    // Written one by one in table order: an exception from one save leaves the earlier values
    // stored and the later ones, including the added options, unwritten.
    for (const StoredSetting& setting : kStoredSettings) {
        setting.save(registry, setting.name, values);
    }
    for (const AddedSetting& setting : kAddedSettings) {
        setting.save(registry, setting.name, values.options);
    }
    registry.CloseKey();
}

} // namespace

void LoadSettings(SettingsTarget target) {
    TRegistry registry;
    Load(target, registry);
}

void LoadSettings(SettingsTarget target, RegistryStore& store) {
    TRegistry registry(store);
    Load(target, registry);
}

std::vector<StartBound> PeekStartBounds() {
    TRegistry registry;
    return Peek(registry);
}

std::vector<StartBound> PeekStartBounds(RegistryStore& store) {
    TRegistry registry(store);
    return Peek(registry);
}

void SaveSettings(const SettingsValues& values) {
    TRegistry registry;
    Save(values, registry);
}

void SaveSettings(const SettingsValues& values, RegistryStore& store) {
    TRegistry registry(store);
    Save(values, registry);
}

} // namespace timer

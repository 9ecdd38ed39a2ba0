#include "Settings.h"

#include "ProgramIdentity.h"
#include "Registry.h"

namespace timer {
namespace {

void Load(SettingsTarget& target, TRegistry& registry) {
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
    target.countdown.CountFromResetTime();
}

void Save(const SettingsValues& values, TRegistry& registry) {
    registry.OpenKey(identity::kRegistryKey, true);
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

void SaveSettings(const SettingsValues& values) {
    TRegistry registry;
    Save(values, registry);
}

void SaveSettings(const SettingsValues& values, RegistryStore& store) {
    TRegistry registry(store);
    Save(values, registry);
}

} // namespace timer

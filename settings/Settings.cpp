#include "Settings.h"

#include "ProgramIdentity.h"
#include "Registry.h"
#include "SettingsValueNames.h"

namespace timer {
namespace {

void TakeInteger(SettingsSeam& window, SettingsValue value, int integer) {
    switch (value) {
    case SettingsValue::FormatIndex:
        window.SetFormatIndex(integer);
        break;
    case SettingsValue::Height:
        window.SetStartBound(FormBound::Height, integer);
        break;
    case SettingsValue::Width:
        window.SetStartBound(FormBound::Width, integer);
        break;
    case SettingsValue::Top:
        window.SetStartBound(FormBound::Top, integer);
        break;
    default:
        window.SetStartBound(FormBound::Left, integer);
        break;
    }
}

int IntegerOf(const SettingsValues& values, SettingsValue value) {
    switch (value) {
    case SettingsValue::FormatIndex:
        return values.formatIndex;
    case SettingsValue::Height:
        return values.bounds.height;
    case SettingsValue::Width:
        return values.bounds.width;
    case SettingsValue::Top:
        return values.bounds.top;
    default:
        return values.bounds.left;
    }
}

void Load(SettingsSeam& window, TRegistry& registry) {
    if (!registry.OpenKey(identity::kRegistryKey, false)) {
        return;
    }
    for (const SettingsValueName& entry : kSettingsValueNames) {
        if (entry.isText) {
            window.SetResetTime(registry.ReadString(entry.name));
        } else {
            TakeInteger(window, entry.value, registry.ReadInteger(entry.name));
        }
    }
    window.CountFromResetTime();
}

void Save(const SettingsValues& values, TRegistry& registry) {
    registry.OpenKey(identity::kRegistryKey, true);
    for (const SettingsValueName& entry : kSettingsValueNames) {
        if (entry.isText) {
            registry.WriteString(entry.name, values.resetTime);
        } else {
            registry.WriteInteger(entry.name, IntegerOf(values, entry.value));
        }
    }
    registry.CloseKey();
}

} // namespace

void LoadSettings(SettingsSeam& window) {
    TRegistry registry;
    Load(window, registry);
}

void LoadSettings(SettingsSeam& window, RegistryStore& store) {
    TRegistry registry(store);
    Load(window, registry);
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

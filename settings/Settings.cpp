#include "Settings.h"

#include "ProgramIdentity.h"
#include "Registry.h"

namespace timer {
namespace {

void Load(SettingsSeam& window, TRegistry& registry) {
    if (!registry.OpenKey(identity::kRegistryKey, false)) {
        return;
    }
    window.SetResetTime(registry.ReadString("resetTime"));
    window.SetFormatIndex(registry.ReadInteger("itemIndex"));
    window.SetStartBound(FormBound::Height, registry.ReadInteger("formHeight"));
    window.SetStartBound(FormBound::Width, registry.ReadInteger("formWidth"));
    window.SetStartBound(FormBound::Top, registry.ReadInteger("formTop"));
    window.SetStartBound(FormBound::Left, registry.ReadInteger("formLeft"));
    window.CountFromResetTime();
}

void Save(const SettingsSeam& window, TRegistry& registry) {
    registry.OpenKey(identity::kRegistryKey, true);
    registry.WriteString("resetTime", window.ResetTime());
    registry.WriteInteger("itemIndex", window.FormatIndex());
    const FormBounds bounds = window.Bounds();
    registry.WriteInteger("formHeight", bounds.height);
    registry.WriteInteger("formWidth", bounds.width);
    registry.WriteInteger("formTop", bounds.top);
    registry.WriteInteger("formLeft", bounds.left);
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

void SaveSettings(const SettingsSeam& window) {
    TRegistry registry;
    Save(window, registry);
}

void SaveSettings(const SettingsSeam& window, RegistryStore& store) {
    TRegistry registry(store);
    Save(window, registry);
}

} // namespace timer

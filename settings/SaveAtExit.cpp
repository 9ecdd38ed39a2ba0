#include "SaveAtExit.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

namespace timer {
namespace {

const SettingsValues* armedValues = nullptr;
RegistryStore* armedStore = nullptr;

} // namespace

// No box can be shown any more, and an error escaping here would abort the exit.
void SaveArmedSettings() {
    const SettingsValues* values = std::exchange(armedValues, nullptr);
    if (values == nullptr) {
        return;
    }
    try {
        if (armedStore != nullptr) {
            SaveSettings(*values, *armedStore);
        } else {
            SaveSettings(*values);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

SaveAtExit::SaveAtExit(RegistryStore* store) {
    static const bool registered = std::atexit(SaveArmedSettings) == 0;
    if (registered) {
        armedValues = &kept_;
        armedStore = store;
    }
}

SaveAtExit::~SaveAtExit() {
    if (armedValues == &kept_) {
        armedValues = nullptr;
    }
}

} // namespace timer

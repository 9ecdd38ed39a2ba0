#include "SaveAtExit.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

namespace timer {
namespace {

const SettingsSeam* armedWindow = nullptr;
RegistryStore* armedStore = nullptr;

} // namespace

// No box can be shown any more, and an error escaping here would abort the exit.
void SaveArmedSettings() {
    const SettingsSeam* window = std::exchange(armedWindow, nullptr);
    if (window == nullptr) {
        return;
    }
    try {
        if (armedStore != nullptr) {
            SaveSettings(*window, *armedStore);
        } else {
            SaveSettings(*window);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
    }
}

SaveAtExit::SaveAtExit(const SettingsSeam& window, RegistryStore* store) : saved_(window) {
    static const bool registered = std::atexit(SaveArmedSettings) == 0;
    if (registered) {
        armedWindow = &saved_;
        armedStore = store;
    }
}

SaveAtExit::~SaveAtExit() {
    if (armedWindow == &saved_) {
        armedWindow = nullptr;
    }
}

} // namespace timer

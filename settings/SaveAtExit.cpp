#include "SaveAtExit.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

namespace timer {
namespace {

const SettingsSeam* armedWindow = nullptr;
RegistryStore* armedStore = nullptr;

// No box can be shown any more, and an error escaping here would abort the exit.
void SaveArmedWindow() {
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

} // namespace

SaveAtExit::SaveAtExit(const SettingsSeam& window, RegistryStore* store) : window_(window) {
    static const bool registered = std::atexit(SaveArmedWindow) == 0;
    if (registered) {
        armedWindow = &window;
        armedStore = store;
    }
}

SaveAtExit::~SaveAtExit() {
    if (armedWindow == &window_) {
        armedWindow = nullptr;
    }
}

} // namespace timer

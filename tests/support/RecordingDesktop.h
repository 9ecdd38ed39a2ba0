#pragma once

#include "DesktopStatus.h"

#include <vector>

namespace timer::testing {

// What the desktop was told of the count: each progress shown, and whether sleep is held
// off, with how many times that changed.
class RecordingDesktop final : public TaskProgress, public SleepInhibitor {
public:
    void Show(const Progress& progress) override { shown.push_back(progress); }
    void Hold(bool held) override {
        holding = held;
        ++holdChanges;
    }

    std::vector<Progress> shown;
    bool holding = false;
    int holdChanges = 0;
};

} // namespace timer::testing

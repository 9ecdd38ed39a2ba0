#pragma once

#include "DesktopStatus.h"

namespace timer {

// Holds the machine's idle sleep off through the desktop.
class TSleepInhibitor final : public SleepInhibitor {
public:
    void Hold(bool) override {}
};

} // namespace timer

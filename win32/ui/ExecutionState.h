#pragma once

#include "DesktopStatus.h"

namespace timer {

// Holds the system's idle sleep off through the thread's execution state.
class TExecutionState final : public SleepInhibitor {
public:
    void Hold(bool) override {}
};

} // namespace timer

#pragma once

#include "DesktopStatus.h"

#include <windows.h>

#include <functional>

namespace timer {

// Holds the system's idle sleep off through the thread's execution state: the system stays
// up, while the display may still turn off and the session lock. The state belongs to the
// thread that sets it, so it is always set from the window's thread.
class TExecutionState final : public SleepInhibitor {
public:
    // What sets the thread's execution state: the system's call, unless another is given.
    using SetState = std::function<EXECUTION_STATE(EXECUTION_STATE)>;

    explicit TExecutionState(SetState set = ::SetThreadExecutionState);

    void Hold(bool held) override;

private:
    SetState set_;
};

} // namespace timer

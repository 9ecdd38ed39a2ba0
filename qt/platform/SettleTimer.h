#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace timer {

// A one-shot wait: each Start begins the wait again, and OnSettled runs once it has passed
// without another Start or a Stop. It only times; what is waited for (a quiet spell, the
// pointer's next look, the window manager's answer) is the placement's. Tests put a timer of
// their own in place of the real one and end the wait when they choose.
class SettleTimer {
public:
    virtual ~SettleTimer() = default;
    virtual void Start(std::chrono::milliseconds quiet) = 0;
    virtual void Stop() = 0;

    std::function<void()> OnSettled;
};

// On the event loop's clock.
std::unique_ptr<SettleTimer> MakeSettleTimer();

} // namespace timer

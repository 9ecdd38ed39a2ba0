#pragma once

#include "PeriodicWakeup.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace timer {

// The periodic tick source, on a period of one second. Enabling a disabled timer starts a
// fresh full period; enabling an enabled one changes nothing; disabling discards the partial
// period. OnTimer runs once per wake-up with the number of periods that fell due (1 unless
// the program was stalled or the machine slept), through the platform's handler runner.
class PeriodicTimer {
public:
    // Runs a handler the way the platform runs every event handler.
    using HandlerRunner = std::function<void(const std::function<void()>& handler)>;

    PeriodicTimer(std::unique_ptr<PeriodicWakeup> wakeup, HandlerRunner runHandler);
    virtual ~PeriodicTimer() = default;
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    static constexpr std::chrono::milliseconds kInterval{1000};

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    std::function<void(std::uint64_t periods)> OnTimer;

    // Replaces what wakes the timer; tests drive time through their own.
    void SetWakeup(std::unique_ptr<PeriodicWakeup> wakeup);

private:
    void Rearm();
    void OnPeriods(std::uint64_t periods);

    std::unique_ptr<PeriodicWakeup> wakeup_;
    HandlerRunner runHandler_;
    bool enabled_ = false;
};

} // namespace timer

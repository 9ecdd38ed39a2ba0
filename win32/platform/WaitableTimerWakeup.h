#pragma once

#include "PeriodicWakeup.h"
#include "SignalMessage.h"

#include <windows.h>

#include <cstdint>

namespace timer {

// A waitable timer following a schedule anchored at the moment of arming on the performance
// counter. Each wait is set to the next due time of that schedule, so the ticks do not drift;
// a wake-up after a stall reports every period that fell due. Its expiries come as posted
// messages, so the ticks go on inside every message loop of the thread, the modal ones too.
class WaitableTimerWakeup : public PeriodicWakeup {
public:
    WaitableTimerWakeup();
    ~WaitableTimerWakeup() override;
    WaitableTimerWakeup(const WaitableTimerWakeup&) = delete;
    WaitableTimerWakeup& operator=(const WaitableTimerWakeup&) = delete;

    void Arm(std::chrono::milliseconds period) override;
    void Disarm() override;

private:
    void Open();
    void OnSignalled();
    void WaitForNextDue(std::uint64_t now);

    HANDLE timer_ = nullptr;
    SignalMessage signal_;
    bool armed_ = false;
    std::uint64_t anchor_ = 0; // 100 ns units
    std::uint64_t period_ = 0;
    std::uint64_t reported_ = 0;
};

} // namespace timer

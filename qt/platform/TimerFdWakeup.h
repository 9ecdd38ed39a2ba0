#pragma once

#include "PeriodicWakeup.h"

#include <QSocketNotifier>

#include <memory>

namespace timer {

// A timerfd on CLOCK_BOOTTIME with an absolute schedule: it wakes within a fraction of a
// millisecond, keeps counting while the machine sleeps, and after a stall its read tells
// how many periods passed.
class TimerFdWakeup : public PeriodicWakeup {
public:
    TimerFdWakeup() = default;
    ~TimerFdWakeup() override;
    TimerFdWakeup(const TimerFdWakeup&) = delete;
    TimerFdWakeup& operator=(const TimerFdWakeup&) = delete;

    void Arm(std::chrono::milliseconds period) override;
    void Disarm() override;

private:
    void Open();
    void OnReadable();

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace timer

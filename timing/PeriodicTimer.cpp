/*
 * Turns wake-up reports into OnTimer calls: the source reports to OnPeriods, which drops the
 * report while the timer is disabled and otherwise hands it to the runner.
 */
#include "PeriodicTimer.h"

namespace timer {

PeriodicTimer::PeriodicTimer(std::unique_ptr<PeriodicWakeup> wakeup, HandlerRunner runHandler)
    : runHandler_(std::move(runHandler)) {
    SetWakeup(std::move(wakeup));
}

void PeriodicTimer::SetWakeup(std::unique_ptr<PeriodicWakeup> wakeup) {
    if (wakeup_) {
        wakeup_->Disarm();
    }
    wakeup_ = std::move(wakeup);
    wakeup_->SetHandler([this](std::uint64_t periods) { OnPeriods(periods); });
    if (enabled_) {
        Rearm();
    }
}

void PeriodicTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    // The wake-up is switched before enabled_ is, so an Arm that throws leaves the timer disabled.
    if (enabled) {
        Rearm();
    } else {
        wakeup_->Disarm();
    }
    enabled_ = enabled;
}

void PeriodicTimer::Rearm() {
    wakeup_->Arm(kInterval);
}

void PeriodicTimer::OnPeriods(std::uint64_t periods) {
    if (enabled_ && OnTimer) {
        runHandler_([&] { OnTimer(periods); });
    }
}

} // namespace timer

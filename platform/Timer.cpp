/*
 * Runs a periodic timer over a replaceable wakeup: the setters arm or disarm it, and the periods
 * it reports reach OnTimer through Dispatch while the timer is enabled.
 */
#include "Timer.h"

#include "Dispatch.h"
#include "TimerFdWakeup.h"

namespace timer {

TTimer::TTimer(QObject* parent) : QObject(parent) {
    SetWakeup(std::make_unique<TimerFdWakeup>());
}

void TTimer::SetWakeup(std::unique_ptr<PeriodicWakeup> wakeup) {
    if (wakeup_) {
        wakeup_->Disarm();
    }
    wakeup_ = std::move(wakeup);
    wakeup_->SetHandler([this](std::uint64_t periods) { OnPeriods(periods); });
    if (enabled_) {
        Rearm();
    }
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    if (enabled) {
        Rearm();
    } else {
        wakeup_->Disarm();
    }
    // Set last, so a throw while arming leaves the timer marked as it was.
    enabled_ = enabled;
}

void TTimer::SetInterval(int milliseconds) {
    if (milliseconds == interval_) {
        return;
    }
    interval_ = milliseconds;
    if (enabled_) {
        Rearm();
    }
}

void TTimer::Rearm() {
    // A zero or negative interval silences the wakeup but leaves enabled_ set, so a later positive
    // one starts it again.
    if (interval_ > 0) {
        wakeup_->Arm(std::chrono::milliseconds(interval_));
    } else {
        wakeup_->Disarm();
    }
}

void TTimer::OnPeriods(std::uint64_t periods) {
    if (enabled_ && OnTimer) {
        Dispatch([&] { OnTimer(periods); });
    }
}

} // namespace timer

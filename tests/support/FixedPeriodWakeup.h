#pragma once

#include "PeriodicWakeup.h"

#include <chrono>
#include <memory>
#include <utility>

namespace timer::testing {

// A real wakeup armed on a period of the test's own, whatever period the timer asks for, so
// that tests of real timers need not wait whole seconds.
class FixedPeriodWakeup : public PeriodicWakeup {
public:
    FixedPeriodWakeup(std::unique_ptr<PeriodicWakeup> real, std::chrono::milliseconds period)
        : real_(std::move(real)), period_(period) {
        real_->SetHandler([this](std::uint64_t periods) { Report(periods); });
    }

    void Arm(std::chrono::milliseconds) override { real_->Arm(period_); }
    void Disarm() override { real_->Disarm(); }

private:
    std::unique_ptr<PeriodicWakeup> real_;
    std::chrono::milliseconds period_;
};

} // namespace timer::testing

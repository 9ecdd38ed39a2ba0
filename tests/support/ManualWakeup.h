#pragma once

#include "PeriodicWakeup.h"

#include <chrono>

namespace timer::testing {

// A clock the test moves: time passes only when the test says so, and every period that
// falls due on the schedule anchored at the last arming is reported at once.
class ManualWakeup : public PeriodicWakeup {
public:
    void Arm(std::chrono::milliseconds period) override {
        armed_ = true;
        period_ = period;
        elapsed_ = {};
        ++arms;
    }
    void Disarm() override { armed_ = false; }

    void Advance(std::chrono::milliseconds by) {
        if (!armed_) {
            return;
        }
        const auto before = elapsed_ / period_;
        elapsed_ += by;
        Report(static_cast<std::uint64_t>(elapsed_ / period_ - before));
    }
    bool Armed() const { return armed_; }
    // The period of the last arming.
    std::chrono::milliseconds Period() const { return period_; }

    int arms = 0;

private:
    bool armed_ = false;
    std::chrono::milliseconds period_{1000};
    std::chrono::milliseconds elapsed_{};
};

} // namespace timer::testing

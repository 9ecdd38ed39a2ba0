#pragma once

#include "PeriodicWakeup.h"

#include <chrono>

namespace timer::testing {

// A clock the test moves: it reports every period that falls due on the schedule anchored
// at the last arming.
class ManualWakeup : public PeriodicWakeup {
public:
    void Arm(std::chrono::milliseconds period) override {
        armed = true;
        period_ = period;
        elapsed_ = {};
        ++arms;
    }
    void Disarm() override { armed = false; }

    void Advance(std::chrono::milliseconds by) {
        if (!armed) {
            return;
        }
        const auto before = elapsed_ / period_;
        elapsed_ += by;
        Report(static_cast<std::uint64_t>(elapsed_ / period_ - before));
    }

    bool armed = false;
    int arms = 0;

private:
    std::chrono::milliseconds period_{1000};
    std::chrono::milliseconds elapsed_{};
};

} // namespace timer::testing

#pragma once

#include "SettleTimer.h"

#include <chrono>

namespace timer::testing {

// A settle timer whose quiet spell ends when the test says so.
class ManualSettleTimer final : public SettleTimer {
public:
    void Start(std::chrono::milliseconds wait) override {
        armed = true;
        quiet = wait;
    }
    void Stop() override { armed = false; }

    // Ends the quiet spell, if one is being waited for.
    void Elapse() {
        if (armed) {
            armed = false;
            OnSettled();
        }
    }

    bool armed = false;
    std::chrono::milliseconds quiet{0};
};

} // namespace timer::testing

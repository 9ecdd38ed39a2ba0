#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace timer {

// What wakes a timer: armed, it reports every period that fell due since it was armed,
// on a schedule anchored at the moment of arming, so nothing drifts or is lost.
class PeriodicWakeup {
public:
    using Handler = std::function<void(std::uint64_t periods)>;

    virtual ~PeriodicWakeup() = default;

    // Starts a fresh full period; throws EOutOfResources when the system has no timer.
    virtual void Arm(std::chrono::milliseconds period) = 0;
    // Discards whatever part of a period has run.
    virtual void Disarm() = 0;

    void SetHandler(Handler handler) { handler_ = std::move(handler); }

protected:
    void Report(std::uint64_t periods) {
        if (handler_ && periods > 0) {
            handler_(periods);
        }
    }

private:
    Handler handler_;
};

} // namespace timer

#include "Timer.h"

#include "Dispatch.h"
#include "WaitableTimerWakeup.h"

namespace timer {

TTimer::TTimer()
    : PeriodicTimer(std::make_unique<WaitableTimerWakeup>(),
                    [](const std::function<void()>& handler) { Dispatch(handler); }) {}

} // namespace timer

/*
 * Builds the periodic timer from a waitable-timer wakeup and runs its handlers through RunHandler.
 */
#include "Timer.h"

#include "RunHandler.h"
#include "WaitableTimerWakeup.h"

namespace timer {

TTimer::TTimer()
    : PeriodicTimer(std::make_unique<WaitableTimerWakeup>(),
                    [](const std::function<void()>& handler) { RunHandler(handler); }) {}

} // namespace timer

#include "Timer.h"

#include "Dispatch.h"
#include "TimerFdWakeup.h"

namespace timer {

TTimer::TTimer(QObject* parent)
    : QObject(parent),
      PeriodicTimer(std::make_unique<TimerFdWakeup>(),
                    [](const std::function<void()>& handler) { Dispatch(handler); }) {}

} // namespace timer

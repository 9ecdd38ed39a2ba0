/*
 * Joins the periodic timer to a timerfd wakeup and runs each handler through RunHandler.
 */
#include "Timer.h"

#include "RunHandler.h"
#include "TimerFdWakeup.h"

namespace timer {

TTimer::TTimer(QObject* parent)
    : QObject(parent),
      PeriodicTimer(std::make_unique<TimerFdWakeup>(),
                    [](const std::function<void()>& handler) { RunHandler(handler); }) {}

} // namespace timer

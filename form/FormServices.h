#pragma once

#include "Beeper.h"
#include "DesktopStatus.h"

#include <string>

namespace timer {

// How the desktop is told that a count has ended, beyond the display and the beep.
class AlarmSignal {
public:
    virtual ~AlarmSignal() = default;
    // The count has just reached zero, counting down from resetTime (as it was typed).
    virtual void ReachedZero(const std::string& resetTime) = 0;
    // Pause or Set: the alarm is over.
    virtual void Stopped() = 0;
};

// What a front end lends the form: each outlives the form.
struct FormServices {
    Beeper& beeper;
    AlarmSignal& alarm;
    TaskProgress& progress;
    SleepInhibitor& sleep;
};

} // namespace timer

#pragma once

#include <string>

namespace timer {

// The desktop's alert sound.
class Beeper {
public:
    virtual ~Beeper() = default;
    // Called when the count starts, ahead of any beep, so that a tick never waits for the
    // sound to be ready.
    virtual void Prepare() = 0;
    virtual void Beep() = 0;
};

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
};

} // namespace timer

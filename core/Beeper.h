#pragma once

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

} // namespace timer

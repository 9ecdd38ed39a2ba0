#pragma once

#include "PeriodicTimer.h"

namespace timer {

// The tick source of the Windows front end: a waitable timer in the message loop wakes it,
// and its handler's errors go to the application's error box.
class TTimer : public PeriodicTimer {
public:
    TTimer();
};

} // namespace timer

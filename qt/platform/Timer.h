#pragma once

#include "PeriodicTimer.h"

#include <QObject>

namespace timer {

// The tick source of the Qt front end: a timerfd wakes it, and its handler's errors go to
// the application's error box.
class TTimer : public QObject, public PeriodicTimer {
public:
    explicit TTimer(QObject* parent = nullptr);
};

} // namespace timer

#pragma once

#include "DesktopNotifier.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace timer {

// Makes sure a count that reaches zero behind other windows is noticed: the window asks
// for attention and the desktop shows one notice, whose action pauses the alarm. In front
// of the user the window says enough by itself.
class TAlarmNotice {
public:
    TAlarmNotice(QWidget& window, std::unique_ptr<DesktopNotifier> notifier,
                 std::function<void()> pause);

    // The count has just reached zero, counting down from resetTime (as it was typed).
    void ReachedZero(const std::string& resetTime);
    // Pause or Set: the alarm is over, and so is its notice.
    void Stopped();

private:
    QWidget& window_;
    std::unique_ptr<DesktopNotifier> notifier_;
};

} // namespace timer

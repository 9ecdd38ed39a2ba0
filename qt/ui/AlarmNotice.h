#pragma once

#include "DesktopNotifier.h"
#include "FormServices.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace timer {

// Makes sure a count that reaches zero behind other windows is noticed: the window asks
// for attention and the desktop shows one notice, whose action pauses the alarm. In front
// of the user the window says enough by itself, unless the user follows it through an
// assistive technology: a screen reader reads the notice, and a braille display shows it,
// to a user who does not see the flashing panel or hear the beep.
class TAlarmNotice final : public AlarmSignal {
public:
    TAlarmNotice(QWidget& window, std::unique_ptr<DesktopNotifier> notifier,
                 std::function<void()> pause);

    void ReachedZero(const std::string& resetTime) override;
    // The notice is taken back with the alarm.
    void Stopped() override;

private:
    QWidget& window_;
    std::unique_ptr<DesktopNotifier> notifier_;
};

} // namespace timer

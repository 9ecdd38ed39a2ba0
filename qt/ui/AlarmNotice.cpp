/*
 * Turns the count's end into a request for attention and a desktop notice, or into nothing when
 * the window is active and no assistive technology is.
 */
#include "AlarmNotice.h"

#include "AssistiveTechnology.h"
#include "Attention.h"

#include <QCoreApplication>

namespace timer {

TAlarmNotice::TAlarmNotice(QWidget& window, std::unique_ptr<DesktopNotifier> notifier,
                           std::function<void()> pause)
    : window_(window), notifier_(std::move(notifier)) {
    notifier_->OnAction = std::move(pause);
}

void TAlarmNotice::ReachedZero(const std::string& resetTime) {
    if (window_.isActiveWindow() && !AssistiveTechnologyActive()) {
        return;
    }
    AskForAttention(window_);
    notifier_->Show(QCoreApplication::translate("TAlarmNotice", "Time is up"),
                    QCoreApplication::translate("TAlarmNotice", "The countdown from %1 has ended.")
                        .arg(QString::fromStdString(resetTime)),
                    QCoreApplication::translate("TAlarmNotice", "Pause"));
}

// Whether ReachedZero showed a notice is not remembered, so Withdraw can also run with none shown.
void TAlarmNotice::Stopped() {
    notifier_->Withdraw();
}

} // namespace timer

/*
 * Implements the settle wait with a single-shot QTimer, so OnSettled runs from the event loop.
 */
#include "SettleTimer.h"

#include <QTimer>

namespace timer {
namespace {

class QtSettleTimer final : public SettleTimer {
public:
    QtSettleTimer() {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // Looked up at the timeout, so the callback may be set or replaced after construction;
            // an empty one is skipped.
            if (OnSettled) {
                OnSettled();
            }
        });
    }
    void Start(std::chrono::milliseconds quiet) override { timer_.start(quiet); }
    void Stop() override { timer_.stop(); }

private:
    QTimer timer_;
};

} // namespace

std::unique_ptr<SettleTimer> MakeSettleTimer() {
    return std::make_unique<QtSettleTimer>();
}

} // namespace timer

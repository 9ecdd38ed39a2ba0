#include "Timer.h"
#include "Exceptions.h"
#include "TimerFdWakeup.h"
#include "support/WindowTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <thread>
#include <vector>

using namespace std::chrono_literals;
using timer::testing::ErrorBoxes;
using timer::testing::ManualWakeup;

namespace timer {

// What the Qt tick source adds to the period rules (tested with them, Qt-free): the error box
// for its handler's errors, and the timerfd wake-up's periods on the real clock.
class TimerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TTimer> tick;
    ManualWakeup* clock = nullptr;

private slots:
    void init() {
        tick = std::make_unique<TTimer>();
        auto wakeup = std::make_unique<ManualWakeup>();
        clock = wakeup.get();
        tick->SetWakeup(std::move(wakeup));
    }

    void cleanup() { tick.reset(); }

    // The count goes on after the box.
    void aHandlersErrorIsShownInTheErrorBoxAndTheTimerGoesOn() {
        const ErrorBoxes boxes;
        tick->OnTimer = [](std::uint64_t) {
            throw EConvertError("'x' is not a valid integer value");
        };
        tick->SetEnabled(true);
        clock->Advance(1s);
        clock->Advance(1s);
        QCOMPARE(boxes.texts, QStringList({"'x' is not a valid integer value.",
                                           "'x' is not a valid integer value."}));
        QVERIFY(tick->Enabled());
    }

    // Arming again part-way through a period starts a fresh full one: the first wake-up
    // comes a whole period after the second arming, never sooner.
    void theTimerFdStartsAFreshFullPeriodWhenArmedAgain() {
        TimerFdWakeup wakeup;
        QElapsedTimer clock;
        qint64 reportedAt = -1;
        wakeup.SetHandler([&](std::uint64_t) {
            reportedAt = clock.elapsed();
            wakeup.Disarm();
        });
        wakeup.Arm(200ms);
        std::this_thread::sleep_for(120ms);
        clock.start();
        wakeup.Arm(200ms);
        QTRY_VERIFY_WITH_TIMEOUT(reportedAt >= 0, 10000);
        QVERIFY2(reportedAt >= 199, qPrintable(QString::number(reportedAt)));
    }

    // The loop is stalled for longer than three periods; the kernel counts every one, and the
    // first wake-up after the stall reports at least those three in one call.
    void theTimerFdReportsEveryPeriodOfAStallInOneCall() {
        TimerFdWakeup wakeup;
        std::vector<std::uint64_t> reports;
        wakeup.SetHandler([&](std::uint64_t periods) { reports.push_back(periods); });
        wakeup.Arm(50ms);
        std::this_thread::sleep_for(180ms);
        QTRY_VERIFY_WITH_TIMEOUT(!reports.empty(), 10000);
        QVERIFY2(reports.front() >= 3, qPrintable(QString::number(reports.front())));
    }

    // Periods that fell due are waiting to be read: the loop's next look at the timer finds
    // them, but finds nothing once the wake-up has been disarmed.
    void theTimerFdDropsWhatFellDueWhenDisarmed() {
        TimerFdWakeup wakeup;
        int reports = 0;
        wakeup.SetHandler([&](std::uint64_t) {
            ++reports;
            wakeup.Disarm();
        });
        wakeup.Arm(20ms);
        std::this_thread::sleep_for(60ms);
        QCoreApplication::processEvents();
        QCOMPARE(reports, 1);
        wakeup.Arm(20ms);
        std::this_thread::sleep_for(60ms);
        wakeup.Disarm();
        QCoreApplication::processEvents();
        QCOMPARE(reports, 1);
    }
};

} // namespace timer

TIMER_QTEST_MAIN(timer::TimerTest)
#include "TimerTest.moc"

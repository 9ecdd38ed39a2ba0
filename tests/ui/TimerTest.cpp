#include "Timer.h"
#include "Exceptions.h"
#include "TimerFdWakeup.h"
#include "support/WindowTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <thread>
#include <vector>

using namespace std::chrono_literals;
using timer::testing::ManualWakeup;

namespace timer {

// The tick source: its period rules on a wake-up the test drives, and the timerfd wake-up's
// catch-up after a stall on the real clock.
class TimerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TTimer> tick;
    ManualWakeup* clock = nullptr;
    std::vector<std::uint64_t> calls;

private slots:
    void init() {
        calls.clear();
        tick = std::make_unique<TTimer>();
        auto wakeup = std::make_unique<ManualWakeup>();
        clock = wakeup.get();
        tick->SetWakeup(std::move(wakeup));
        tick->OnTimer = [this](std::uint64_t periods) { calls.push_back(periods); };
    }

    void cleanup() { tick.reset(); }

    void pauseThenStartWaitsAFullPeriodAndStartTwiceShiftsNothing() {
        tick->SetInterval(200);
        tick->SetEnabled(true);
        clock->Advance(120ms);
        tick->SetEnabled(false);
        tick->SetEnabled(true);
        clock->Advance(50ms);
        tick->SetEnabled(true);
        QCOMPARE(clock->arms, 2);
        clock->Advance(149ms);
        QVERIFY(calls.empty());
        clock->Advance(1ms);
        QCOMPARE(calls, std::vector<std::uint64_t>{1});
    }

    void changingTheIntervalOfARunningTimerStartsAFreshPeriod() {
        tick->SetInterval(200);
        tick->SetEnabled(true);
        clock->Advance(150ms);
        tick->SetInterval(100);
        clock->Advance(99ms);
        QVERIFY(calls.empty());
        clock->Advance(1ms);
        QCOMPARE(calls, std::vector<std::uint64_t>{1});
    }

    void periodsThatFellDueTogetherComeInOneCall() {
        tick->SetInterval(50);
        tick->SetEnabled(true);
        clock->Advance(180ms);
        QCOMPARE(calls, std::vector<std::uint64_t>{3});
    }

    void disablingDiscardsWhatFellDueAndADisabledTimerNeverTicks() {
        tick->SetInterval(30);
        tick->SetEnabled(true);
        clock->Advance(20ms);
        tick->SetEnabled(false);
        QVERIFY(!clock->Armed());
        clock->Advance(100ms);
        tick->SetEnabled(true);
        clock->Advance(29ms);
        QVERIFY(calls.empty());
    }

    void aRefusedTimerRaisesAndStaysDisabled() {
        struct Refusing : PeriodicWakeup {
            void Arm(std::chrono::milliseconds) override { throw ENoTimers(); }
            void Disarm() override {}
        };
        tick->SetWakeup(std::make_unique<Refusing>());
        QVERIFY_THROWS_EXCEPTION(EOutOfResources, tick->SetEnabled(true));
        QVERIFY(!tick->Enabled());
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

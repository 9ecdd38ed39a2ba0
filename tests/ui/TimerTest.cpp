#include "Timer.h"
#include "Exceptions.h"
#include "support/WindowTestSupport.h"

#include <QElapsedTimer>

#include <thread>

using namespace std::chrono_literals;

namespace timer {

// The real tick source, on short intervals: its period rules and its catch-up after a stall.
class TimerTest : public QObject {
    Q_OBJECT

private slots:
    void pauseThenStartWaitsAFullPeriodAndStartTwiceShiftsNothing() {
        TTimer tick;
        tick.SetInterval(200);
        QElapsedTimer clock;
        qint64 tickedAt = -1;
        tick.OnTimer = [&](std::uint64_t) { tickedAt = clock.elapsed(); };
        clock.start();
        tick.SetEnabled(true);
        QTest::qWait(120);
        tick.SetEnabled(false);
        const qint64 restartedAt = clock.elapsed();
        tick.SetEnabled(true);
        QTest::qWait(50);
        tick.SetEnabled(true);
        QTRY_VERIFY_WITH_TIMEOUT(tickedAt >= 0, 2000);
        QVERIFY2(tickedAt - restartedAt >= 199,
                 qPrintable(QString::number(tickedAt - restartedAt)));
        QVERIFY2(tickedAt - restartedAt < 260, qPrintable(QString::number(tickedAt - restartedAt)));
    }

    void aStalledLoopGetsEveryPeriodThatFellDueInOneCall() {
        TTimer tick;
        tick.SetInterval(50);
        std::vector<std::uint64_t> calls;
        tick.OnTimer = [&](std::uint64_t periods) { calls.push_back(periods); };
        tick.SetEnabled(true);
        std::this_thread::sleep_for(180ms);
        QTRY_VERIFY(!calls.empty());
        QCOMPARE(calls.front(), std::uint64_t{3});
    }

    void disablingDiscardsWhatFellDue() {
        TTimer tick;
        tick.SetInterval(30);
        int calls = 0;
        tick.OnTimer = [&](std::uint64_t) { ++calls; };
        tick.SetEnabled(true);
        std::this_thread::sleep_for(80ms);
        tick.SetEnabled(false);
        QTest::qWait(100);
        QCOMPARE(calls, 0);
    }

    void aRefusedTimerRaisesAndStaysDisabled() {
        struct Refusing : PeriodicWakeup {
            void Arm(std::chrono::milliseconds) override {
                throw EOutOfResources("Not enough timers available");
            }
            void Disarm() override {}
        };
        TTimer tick;
        tick.SetWakeup(std::make_unique<Refusing>());
        QVERIFY_THROWS_EXCEPTION(EOutOfResources, tick.SetEnabled(true));
        QVERIFY(!tick.Enabled());
    }
};

} // namespace timer

TIMER_QTEST_MAIN(timer::TimerTest)
#include "TimerTest.moc"

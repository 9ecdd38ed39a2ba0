/*
 * Checks PeriodicTimer against a clock moved by hand, so that no test waits for real time.
 * Advancing the ManualWakeup reports the periods that fell due, and the timer hands their number
 * to OnTimer through the runner given to its constructor. The fixture gathers those numbers in
 * ticks and the messages of caught errors in errors.
 */
#include "PeriodicTimer.h"
#include "Exceptions.h"
#include "ManualWakeup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace timer {
namespace {

using testing::ManualWakeup;

class PeriodicTimerTest : public ::testing::Test {
protected:
    // The runner uses errors, which is built after timer_, so no handler may run before the
    // members are complete.
    PeriodicTimerTest()
        : timer_(std::make_unique<ManualWakeup>(), [this](const std::function<void()>& handler) {
              try {
                  handler();
              } catch (const std::exception& error) {
                  errors.emplace_back(error.what());
              }
          }) {
        auto wakeup = std::make_unique<ManualWakeup>();
        // Taken before the timer becomes the owner. After a further SetWakeup() this pointer must
        // not be relied on.
        clock = wakeup.get();
        timer_.SetWakeup(std::move(wakeup));
        timer_.OnTimer = [this](std::uint64_t periods) { ticks.push_back(periods); };
    }

    PeriodicTimer timer_;
    ManualWakeup* clock = nullptr;
    std::vector<std::uint64_t> ticks;
    std::vector<std::string> errors;
};

TEST_F(PeriodicTimerTest, StartsDisabledAndRunsOnAOneSecondPeriod) {
    EXPECT_FALSE(timer_.Enabled());
    EXPECT_FALSE(clock->Armed());
    timer_.SetEnabled(true);
    EXPECT_EQ(clock->Period(), 1000ms);
}

TEST_F(PeriodicTimerTest, EnablingStartsAFreshFullPeriod) {
    timer_.SetEnabled(true);
    clock->Advance(999ms);
    EXPECT_TRUE(ticks.empty());
    clock->Advance(1ms);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1}));
}

TEST_F(PeriodicTimerTest, EnablingAnEnabledTimerDoesNotRestartItsPeriod) {
    timer_.SetEnabled(true);
    clock->Advance(600ms);
    timer_.SetEnabled(true);
    // 600 ms and 400 ms complete one period only if the second enabling left the clock alone; a
    // new arming would have left 400 ms and no tick.
    clock->Advance(400ms);
    EXPECT_EQ(clock->arms, 1);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1}));
}

TEST_F(PeriodicTimerTest, DisablingDiscardsThePartialPeriod) {
    timer_.SetEnabled(true);
    clock->Advance(600ms);
    timer_.SetEnabled(false);
    EXPECT_FALSE(clock->Armed());
    timer_.SetEnabled(true);
    // Had the first 600 ms been kept, this would make 1200 ms and a tick.
    clock->Advance(600ms);
    EXPECT_TRUE(ticks.empty());
    clock->Advance(400ms);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1}));
}

TEST_F(PeriodicTimerTest, PeriodsThatFellDueDuringAStallArriveInOneCall) {
    timer_.SetEnabled(true);
    clock->Advance(3500ms);
    // One entry of 3 means a single call for three periods; three calls would give {1, 1, 1}. The
    // odd 500 ms count towards the next period.
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{3}));
}

TEST_F(PeriodicTimerTest, AHandlersErrorGoesToTheHandlerRunnerAndTheTimerGoesOn) {
    timer_.OnTimer = [](std::uint64_t) { throw EConvertError("'x' is not a valid integer value"); };
    timer_.SetEnabled(true);
    clock->Advance(1000ms);
    // The second period shows that the first throw did not stop the timer.
    clock->Advance(1000ms);
    EXPECT_EQ(errors, (std::vector<std::string>{"'x' is not a valid integer value",
                                                "'x' is not a valid integer value"}));
    EXPECT_TRUE(timer_.Enabled());
}

TEST_F(PeriodicTimerTest, ATimerTheSystemRefusesRaisesAndStaysDisabled) {
    struct Refusing : PeriodicWakeup {
        void Arm(std::chrono::milliseconds) override { throw ENoTimers(); }
        void Disarm() override {}
    };
    timer_.SetWakeup(std::make_unique<Refusing>());
    EXPECT_THROW(timer_.SetEnabled(true), EOutOfResources);
    // The failed arming must not leave the timer marked as enabled.
    EXPECT_FALSE(timer_.Enabled());
}

TEST_F(PeriodicTimerTest, ANewWakeupTakesOverARunningTimer) {
    timer_.SetEnabled(true);
    auto replacement = std::make_unique<ManualWakeup>();
    ManualWakeup* second = replacement.get();
    timer_.SetWakeup(std::move(replacement));
    // Armed by the handover itself, as SetEnabled() is not called again. The test moves second
    // from here on, since clock is the wakeup that was replaced.
    EXPECT_TRUE(second->Armed());
    second->Advance(1000ms);
    EXPECT_EQ(ticks, (std::vector<std::uint64_t>{1}));
}

} // namespace
} // namespace timer

/*
 * Drives the countdown by hand, without a real window, clock or sound. A fake window plays both
 * the display and the beeper and records what it is told; the fixture resets the countdown before
 * each test and delivers ticks only while the tick source is on. The tests apply a reset time,
 * start, tick, and compare caption, colours and counters, covering the run to zero, the ringing
 * after it, rejected texts and several periods delivered at once.
 */
#include "Countdown.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

namespace timer {
namespace {

// Stands in for the window: remembers what the countdown showed and switched, and
// delivers a tick only while the tick source is enabled, as the real one does.
class FakeWindow : public CountdownWindow, public Beeper {
public:
    int FormatIndex() const override { return formatIndex; }
    void SetFormatIndex(int index) override { formatIndex = index; }
    void SetDisplayCaption(const std::string& text) override { caption = text; }
    void SetDisplayColors(const DisplayColors& c) override { colors = c; }
    bool TickEnabled() const override { return tickEnabled; }
    void SetTickEnabled(bool enabled) override { tickEnabled = enabled; }
    void Prepare() override { ++prepared; }
    void Beep() override { ++beeps; }

    // The format row and the tick source start out different from what Reset sets, row 0 and
    // disabled, so a Reset that left them alone would be noticed.
    int formatIndex = 5;
    std::string caption = "0";
    DisplayColors colors{kBlack, kLime};
    bool tickEnabled = true;
    int prepared = 0;
    int beeps = 0;
    // Raised by the fixture's Tick, not by the countdown: it counts the ticks that reported an
    // arrival at zero.
    int zeros = 0;
};

class CountdownTest : public testing::Test {
protected:
    void SetUp() override { countdown.Reset(); }

    // The periods are the seconds that fell due since the last tick. The test on tickEnabled comes
    // first, so a paused countdown is not called at all.
    void Tick(std::uint64_t periods = 1) {
        if (window.tickEnabled && countdown.Tick(periods)) {
            ++window.zeros;
        }
    }

    // Must stay above the countdown, which is constructed with it: members are built in the order
    // of declaration. It is passed twice, as the window and as the beeper.
    FakeWindow window;
    Countdown countdown{window, window};
};

TEST_F(CountdownTest, DefaultsAreStoppedAtZeroInTheFirstFormatWithTheDisplayUntouched) {
    window.caption = "design";
    countdown.Reset();
    EXPECT_EQ(countdown.ResetTime(), "0");
    EXPECT_EQ(countdown.SecondsLeft(), 0u);
    EXPECT_FALSE(window.tickEnabled);
    EXPECT_EQ(window.formatIndex, 0);
    EXPECT_EQ(window.caption, "design");
}

TEST_F(CountdownTest, ApplyingAResetTimeCountsFromItAndRedrawsWithoutStarting) {
    window.formatIndex = 2;
    countdown.ApplyResetTime("2m30s");
    EXPECT_EQ(countdown.ResetTime(), "2m30s");
    EXPECT_EQ(countdown.SecondsLeft(), 150u);
    EXPECT_EQ(window.caption, "2:30");
    EXPECT_EQ(window.colors, (DisplayColors{kBlack, kLime}));
    EXPECT_FALSE(window.tickEnabled);
}

TEST_F(CountdownTest, ACountdownRunsDownRedrawingEachSecondThenRingsEverySecond) {
    countdown.ApplyResetTime("12");
    countdown.Start();
    struct Expected {
        const char* caption;
        DisplayColors colors;
    };
    // Down to 11 the colours are the normal ones. From 10 on the background alternates, red for
    // even counts and maroon for odd, so 0 ends on red.
    const Expected steps[] = {
        {"11", {kBlack, kLime}},  {"10", {kRed, kBlack}},   {"9", {kMaroon, kBlack}},
        {"8", {kRed, kBlack}},    {"7", {kMaroon, kBlack}}, {"6", {kRed, kBlack}},
        {"5", {kMaroon, kBlack}}, {"4", {kRed, kBlack}},    {"3", {kMaroon, kBlack}},
        {"2", {kRed, kBlack}},    {"1", {kMaroon, kBlack}}, {"0", {kRed, kBlack}}};
    for (const Expected& step : steps) {
        Tick();
        EXPECT_EQ(window.caption, step.caption);
        EXPECT_EQ(window.colors, step.colors) << step.caption;
        EXPECT_EQ(window.beeps, 0) << "reaching zero shows the zero text before any beep";
        EXPECT_EQ(window.zeros, window.caption == "0" ? 1 : 0) << step.caption;
    }
    // The count stays at zero while ticks go on: each one adds a beep and leaves the caption and
    // colours as they were.
    for (int ring = 1; ring <= 3; ++ring) {
        Tick();
        EXPECT_EQ(window.beeps, ring);
        EXPECT_EQ(window.caption, "0");
        EXPECT_EQ(window.colors, (DisplayColors{kRed, kBlack}));
        EXPECT_TRUE(window.tickEnabled) << "ringing keeps the tick source running";
    }
    EXPECT_EQ(window.zeros, 1) << "ringing is no new arrival at zero";
    countdown.Pause();
    Tick();
    EXPECT_EQ(window.beeps, 3);
    countdown.Start();
    EXPECT_FALSE(window.tickEnabled) << "Start at zero does nothing";
}

TEST_F(CountdownTest, StartAtZeroDoesNothingAndMakesNoSound) {
    // SetUp has left the count at zero, so the source stays off and the Tick that follows delivers
    // nothing.
    countdown.Start();
    Tick();
    EXPECT_FALSE(window.tickEnabled);
    EXPECT_EQ(window.beeps, 0);
    EXPECT_EQ(window.prepared, 0);
}

TEST_F(CountdownTest, StartGetsTheSoundReadyAheadOfTheFirstBeep) {
    countdown.ApplyResetTime("1");
    countdown.Start();
    EXPECT_EQ(window.prepared, 1);
    EXPECT_EQ(window.beeps, 0);
}

TEST_F(CountdownTest, PauseKeepsTextAndColours) {
    countdown.ApplyResetTime("11");
    countdown.Start();
    Tick();
    Tick();
    countdown.Pause();
    EXPECT_FALSE(window.tickEnabled);
    EXPECT_EQ(window.caption, "9");
    EXPECT_EQ(window.colors, (DisplayColors{kMaroon, kBlack}));
    EXPECT_EQ(countdown.SecondsLeft(), 9u);
}

TEST_F(CountdownTest, AResetTimeOfZeroAppliedWhileRunningRingsAtTheNextTick) {
    countdown.ApplyResetTime("30");
    countdown.Start();
    // A new reset time replaces the count but does not stop the source. The next tick therefore
    // finds zero already there and rings, without reporting an arrival.
    countdown.ApplyResetTime("0");
    EXPECT_TRUE(window.tickEnabled);
    EXPECT_EQ(window.caption, "0");
    Tick();
    EXPECT_EQ(window.beeps, 1);
    EXPECT_EQ(window.zeros, 0) << "no tick brought the count to zero";
}

TEST_F(CountdownTest, AFormatChangeSetsOnlyTheCaptionAndTheNextTickKeepsIt) {
    countdown.ApplyResetTime("75");
    countdown.Start();
    // A marker pair that no count in these tests produces: if ShowFormat redrew the colours, it
    // would be overwritten.
    window.colors = {kMaroon, kMaroon};
    window.formatIndex = 3;
    countdown.ShowFormat();
    EXPECT_EQ(window.caption, "1m15s");
    EXPECT_EQ(window.colors, (DisplayColors{kMaroon, kMaroon}));
    Tick();
    EXPECT_EQ(window.caption, "1m14s");
}

// A text that is rejected, or that converts to a negative number, must not wrap into a
// huge unsigned count: it holds no time, and the text stays as given so it is saved.
TEST_F(CountdownTest, RejectedOrNegativeResetTimesHoldNoTime) {
    for (const char* text : {"1h1h", "-5", "277778h", "$FFFFFFFF"}) {
        // Starting from 90 makes the drop to zero visible for each text. $FFFFFFFF converts to -1,
        // which as an unsigned count would be 4294967295 seconds; 277778h is 1000000800 seconds,
        // past the nine digits a duration may have.
        countdown.ApplyResetTime("90");
        countdown.ApplyResetTime(text);
        EXPECT_EQ(countdown.ResetTime(), text);
        EXPECT_EQ(countdown.SecondsLeft(), 0u) << text;
        EXPECT_EQ(window.caption, "0") << text;
        EXPECT_EQ(window.colors, (DisplayColors{kRed, kBlack})) << text;
    }
}

TEST_F(CountdownTest, AConversionErrorKeepsTheTextButNotTheCount) {
    countdown.ApplyResetTime("90");
    window.colors = {kMaroon, kMaroon};
    // The text is stored before it is converted, so the error leaves the new text beside the old
    // count, and the display is not redrawn.
    EXPECT_THROW(countdown.ApplyResetTime(""), EConvertError);
    EXPECT_EQ(countdown.ResetTime(), "");
    EXPECT_EQ(countdown.SecondsLeft(), 90u);
    EXPECT_EQ(window.caption, "90");
    EXPECT_EQ(window.colors, (DisplayColors{kMaroon, kMaroon}));
}

TEST_F(CountdownTest, ACatchUpCountsEveryPeriodThatFellDueAndBeepsAtMostOnce) {
    countdown.ApplyResetTime("10m");
    countdown.Start();
    window.formatIndex = 2;
    // 600 seconds less 480 leaves 120, shown as 2:00. The next 200 periods use up those 120 and
    // run 80 past zero, yet give one beep and one arrival. Five more periods at zero add a single
    // beep, and none adds nothing.
    Tick(8 * 60);
    EXPECT_EQ(window.caption, "2:00");
    EXPECT_EQ(window.beeps, 0);
    Tick(200);
    EXPECT_EQ(countdown.SecondsLeft(), 0u);
    EXPECT_EQ(window.beeps, 1);
    EXPECT_EQ(window.zeros, 1);
    Tick(5);
    EXPECT_EQ(window.beeps, 2);
    Tick(0);
    EXPECT_EQ(window.beeps, 2);
}

} // namespace
} // namespace timer

/*
 * Drives FormLogic without a real window: a fake view, a counting beeper, a recording alarm, a
 * recording desktop and an in-memory store stand around it, and the tests read back what each was
 * told. Calls follow the order of a real session, InitTimer first, then Set, EditorExit, Start,
 * Tick and Pause, with DoneTimer to close. Persistence is tested by closing one FormLogic and
 * initializing a second one on the same store. The stories near the end replay whole sessions step
 * by step and check the progress shown and the hold on sleep after each step.
 */
#include "FormLogic.h"
#include "CountingBeeper.h"
#include "Exceptions.h"
#include "FakeFormView.h"
#include "MemoryRegistryStore.h"
#include "RecordingDesktop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace timer {
namespace {

// Keeps the calls in order as plain strings, with the reset time behind "zero", so a test can
// compare the whole sequence or just the last entry.
class RecordingAlarm : public AlarmSignal {
public:
    void ReachedZero(const std::string& resetTime) override {
        events.push_back("zero " + resetTime);
    }
    void Stopped() override { events.push_back("stopped"); }

    std::vector<std::string> events;
};

class FormLogicTest : public ::testing::Test {
protected:
    FormLogicTest() { logic.InitTimer(); }

    // The text goes in between Set, which opens the editor, and EditorExit, which applies it.
    // Every use therefore adds one opening and one stopped alarm to the records.
    void Enter(const std::string& text) {
        logic.Set();
        view.editorText = text;
        logic.EditorExit();
    }

    // The one desktop object fills both of the last two roles, progress display and sleep hold, so
    // a test finds both records in the same place.
    FormServices Services() { return {beeper, alarm, desktop, desktop}; }

    MemoryRegistryStore store;
    testing::FakeFormView view;
    testing::CountingBeeper beeper;
    RecordingAlarm alarm;
    testing::RecordingDesktop desktop;
    // Declared last because its initializer uses the members above, which are constructed in
    // declaration order; it is also destroyed before them.
    FormLogic logic{view, Services(), &store};
};

TEST_F(FormLogicTest, SetStopsTheCountAndOpensTheEditorOnceWithTheResetTime) {
    Enter("2:30");
    logic.Start();
    ASSERT_TRUE(view.ticking);
    EXPECT_EQ(beeper.prepared, 1);

    logic.Set();
    view.editorText = "2:3";
    // The editor is still open here, so this call must neither open it again nor replace the
    // half-typed "2:3".
    logic.Set();
    EXPECT_FALSE(view.ticking);
    EXPECT_EQ(view.editorOpenings, 2);
    EXPECT_EQ(view.editorText, "2:3");
    // One stop for each of the three Set calls, counting the one inside Enter. The extra
    // parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(alarm.events, (std::vector<std::string>{"stopped", "stopped", "stopped"}));
}

TEST_F(FormLogicTest, LeavingTheEditorAppliesItsTextOrKeepsItOpenForCorrection) {
    Enter("1m");
    EXPECT_FALSE(view.editorOpen);
    EXPECT_EQ(view.caption, "60");

    logic.Set();
    view.editorText = "12x";
    EXPECT_THROW(logic.EditorExit(), EConvertError);
    EXPECT_TRUE(view.editorOpen);
    // The engine already holds the rejected text although the conversion threw, while the caption
    // still shows the 60 seconds of the last good entry.
    EXPECT_EQ(logic.Engine().ResetTime(), "12x");
    EXPECT_EQ(view.caption, "60");
}

TEST_F(FormLogicTest, EnterEndsTheEntryAtStartAndOtherKeysFollowTheTypingRules) {
    struct Row {
        const char* name;
        std::string text;
        char key;
        // What is left in the key after the call; 0 means it was swallowed.
        char passed;
        bool startFocused;
    };
    const Row rows[] = {
        {"a digit goes in", "12", '3', '3', false},
        {"a letter of the notation goes in", "12", 'm', 'm', false},
        {"an unknown letter is swallowed", "12", 'x', 0, false},
        {"Enter is swallowed and moves to Start", "12", 13, 0, true},
    };
    for (const Row& row : rows) {
        view.startFocused = false;
        view.editorText = row.text;
        // EditorKeyPress changes its argument in place, so it gets a copy and the row stays const.
        char key = row.key;
        logic.EditorKeyPress(key);
        EXPECT_EQ(key, row.passed) << row.name;
        EXPECT_EQ(view.startFocused, row.startFocused) << row.name;
    }
}

TEST_F(FormLogicTest, AStoredFormatRowOutsideTheListSelectsNone) {
    struct Row {
        const char* name;
        int stored;
        int selected;
    };
    // Valid rows are 0 to 5; anything else must come back as -1. The smallest int is written as a
    // difference because 2147483648 by itself does not fit an int.
    const Row rows[] = {
        {"the first row", 0, 0},
        {"the last row", 5, 5},
        {"one past the last", 6, -1},
        {"none selected", -1, -1},
        {"far below", -2147483647 - 1, -1},
    };
    for (const Row& row : rows) {
        view.formatIndex = row.stored;
        // DoneTimer writes the index to the store, and the InitTimer of the second logic reads it
        // back.
        logic.DoneTimer();
        testing::FakeFormView next;
        FormLogic nextLogic{next, Services(), &store};
        nextLogic.InitTimer();
        EXPECT_EQ(next.formatIndex, row.selected) << row.name;
    }
}

TEST_F(FormLogicTest, TheNextRunStartsWithTheTimeFormatAndBoundsThisOneClosedWith) {
    Enter("1h30m");
    view.formatIndex = 3;
    logic.DoneTimer();

    testing::FakeFormView next;
    FormLogic nextLogic{next, Services(), &store};
    nextLogic.InitTimer();
    EXPECT_EQ(nextLogic.Engine().ResetTime(), "1h30m");
    EXPECT_EQ(next.formatIndex, 3);
    // 1h30m is 3600 + 1800 seconds.
    EXPECT_EQ(nextLogic.Engine().SecondsLeft(), 5400u);
    EXPECT_EQ(next.startBounds, view.bounds);
}

TEST_F(FormLogicTest, AStartWithADurationCountsItDownAndSavesItLikeATypedTime) {
    logic.StartFrom("1m30");
    EXPECT_TRUE(view.ticking);
    // 1m30 is 60 + 30 seconds; the digits after the minutes count as seconds without their letter.
    EXPECT_EQ(view.caption, "90");
    logic.Tick(1);
    EXPECT_EQ(view.caption, "89");
    logic.DoneTimer();

    testing::FakeFormView next;
    FormLogic nextLogic{next, Services(), &store};
    nextLogic.InitTimer();
    EXPECT_EQ(nextLogic.Engine().ResetTime(), "1m30");
    // Only the reset time carries over; a count that was running at the close is not resumed.
    EXPECT_FALSE(next.ticking);
}

TEST_F(FormLogicTest, TheAlarmHearsOfTheEndWithTheResetTimeAsTyped) {
    Enter("2s");
    logic.Start();
    logic.Tick(2);
    // A period past zero must not raise the beep count above one.
    logic.Tick(1);
    EXPECT_EQ(alarm.events.back(), "zero 2s");
    EXPECT_EQ(beeper.beeps, 1);
    logic.Pause();
    EXPECT_EQ(alarm.events.back(), "stopped");
}

// The desktop's view of the count, step by step: the progress shown on the task bar or the
// dock, and whether sleep is held off. Ticks are delivered by the test, a second a period.
enum class Event { Enter, Start, Tick, Pause, Set, Leave, Close };

struct Step {
    Event event;
    // The text entered or left in the editor, or the periods of a tick.
    std::string argument;
    // State, done and total are the last progress the desktop was given, not what this one step
    // sent.
    ProgressState state;
    std::uint32_t done;
    std::uint32_t total;
    bool sleepHeld;
};

struct Story {
    const char* name;
    std::vector<Step> steps;
};

constexpr ProgressState kNone = ProgressState::None;
constexpr ProgressState kCounting = ProgressState::Counting;
constexpr ProgressState kPaused = ProgressState::Paused;
constexpr ProgressState kRinging = ProgressState::Ringing;

// Sleep is held for 600 ringing seconds. In the first story 599 keep it and one more lets it go;
// in the catch-up story 602 periods on a count of 3 leave 599 ringing seconds, so again one more
// releases it. A pause shows progress only if something was counted, otherwise None. A zero entry
// has no length to show, so it rings as 1 of 1. Start with the editor open goes on from 3 of 10,
// and applying "20" restarts at 0 of 20 without stopping.
const Story kStories[] = {
    {"a count runs, pauses, resumes and rings ten minutes awake",
     {{Event::Enter, "5", kNone, 0, 0, false},
      {Event::Start, "", kCounting, 0, 5, true},
      {Event::Tick, "1", kCounting, 1, 5, true},
      {Event::Pause, "", kPaused, 1, 5, false},
      {Event::Start, "", kCounting, 1, 5, true},
      {Event::Tick, "4", kRinging, 5, 5, true},
      {Event::Tick, "599", kRinging, 5, 5, true},
      {Event::Tick, "1", kRinging, 5, 5, false},
      {Event::Tick, "1", kRinging, 5, 5, false},
      {Event::Pause, "", kNone, 0, 0, false}}},
    {"paused before anything was counted shows nothing",
     {{Event::Enter, "5", kNone, 0, 0, false},
      {Event::Start, "", kCounting, 0, 5, true},
      {Event::Pause, "", kNone, 0, 0, false}}},
    {"Set pauses with the value kept until the entry is applied",
     {{Event::Enter, "10", kNone, 0, 0, false},
      {Event::Start, "", kCounting, 0, 10, true},
      {Event::Tick, "2", kCounting, 2, 10, true},
      {Event::Set, "", kPaused, 2, 10, false},
      {Event::Leave, "10", kNone, 0, 0, false}}},
    {"Start while the editor is open counts on, and the entry applied later is the new total",
     {{Event::Enter, "10", kNone, 0, 0, false},
      {Event::Start, "", kCounting, 0, 10, true},
      {Event::Tick, "3", kCounting, 3, 10, true},
      {Event::Set, "", kPaused, 3, 10, false},
      {Event::Start, "", kCounting, 3, 10, true},
      {Event::Leave, "20", kCounting, 0, 20, true}}},
    {"a zero applied while counting rings full at once",
     {{Event::Enter, "10", kNone, 0, 0, false},
      {Event::Start, "", kCounting, 0, 10, true},
      {Event::Set, "", kNone, 0, 0, false},
      {Event::Start, "", kCounting, 0, 10, true},
      {Event::Leave, "0", kRinging, 1, 1, true},
      {Event::Tick, "600", kRinging, 1, 1, false}}},
    {"a catch-up past zero counts its ringing seconds",
     {{Event::Enter, "3", kNone, 0, 0, false},
      {Event::Start, "", kCounting, 0, 3, true},
      {Event::Tick, "602", kRinging, 3, 3, true},
      {Event::Tick, "1", kRinging, 3, 3, false}}},
    {"a new count after a long alarm holds sleep off again",
     {{Event::Enter, "1", kNone, 0, 0, false},
      {Event::Start, "", kCounting, 0, 1, true},
      {Event::Tick, "700", kRinging, 1, 1, false},
      {Event::Set, "", kNone, 0, 0, false},
      {Event::Leave, "1", kNone, 0, 0, false},
      {Event::Start, "", kCounting, 0, 1, true},
      {Event::Tick, "1", kRinging, 1, 1, true}}},
    {"closing lets sleep go",
     {{Event::Enter, "5", kNone, 0, 0, false},
      {Event::Start, "", kCounting, 0, 5, true},
      {Event::Close, "", kCounting, 0, 5, false}}},
};

TEST_F(FormLogicTest, TheDesktopSeesTheProgressAndSleepHeldOffWhileCounting) {
    for (const Story& story : kStories) {
        testing::FakeFormView window;
        // A fresh window and desktop per story keep one story's last progress out of the next;
        // beeper, alarm and store are shared.
        testing::RecordingDesktop outside;
        FormLogic count{window, {beeper, alarm, outside, outside}, &store};
        count.InitTimer();
        for (std::size_t i = 0; i < story.steps.size(); ++i) {
            const Step& step = story.steps[i];
            switch (step.event) {
            case Event::Enter:
                count.Set();
                window.editorText = step.argument;
                count.EditorExit();
                break;
            case Event::Start:
                count.Start();
                break;
            case Event::Tick:
                count.Tick(std::stoull(step.argument));
                break;
            case Event::Pause:
                count.Pause();
                break;
            case Event::Set:
                count.Set();
                break;
            // Unlike Enter, this relies on an earlier Set step having opened the editor.
            case Event::Leave:
                window.editorText = step.argument;
                count.EditorExit();
                break;
            case Event::Close:
                count.DoneTimer();
                break;
            }
            // Nothing is sent before the first change, so an empty record stands for the default
            // progress, which the first step of each story expects as None, 0 of 0.
            const Progress shown = outside.shown.empty() ? Progress{} : outside.shown.back();
            const std::string where = std::string(story.name) + ", step " + std::to_string(i + 1);
            EXPECT_EQ(shown, (Progress{step.state, step.done, step.total})) << where;
            EXPECT_EQ(outside.holding, step.sleepHeld) << where;
        }
    }
}

// Once a tick at most while counting, and nothing while the count stands still.
TEST_F(FormLogicTest, TheDesktopIsToldOnlyWhatChanged) {
    Enter("1:00");
    EXPECT_TRUE(desktop.shown.empty());
    logic.Start();
    logic.Tick(1);
    logic.Tick(1);
    // One for Start and one for each of the two ticks.
    EXPECT_EQ(desktop.shown.size(), 3u);
    logic.Pause();
    logic.ShowFormat();
    logic.Pause();
    logic.Set();
    // Only the first Pause adds an entry; the format change, the second Pause and Set alter
    // nothing the desktop shows.
    EXPECT_EQ(desktop.shown.size(), 4u);
    // Taken at Start and released at the first Pause.
    EXPECT_EQ(desktop.holdChanges, 2);
}

} // namespace
} // namespace timer

#include "FormLogic.h"
#include "CountingBeeper.h"
#include "Exceptions.h"
#include "MemoryRegistryStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace timer {
namespace {

// The controls as the logic leaves them.
class FakeView : public FormView {
public:
    int FormatRow() const override { return row; }
    int FormatRowCount() const override { return 6; }
    void SelectFormatRow(int selected) override { row = selected; }
    void ShowDisplayCaption(const std::string& text) override { caption = text; }
    void ShowDisplayColors(const DisplayColors&) override {}
    void EnableTicks(bool enabled) override { ticking = enabled; }
    bool EditorOpen() const override { return editorOpen; }
    void OpenEditor(const std::string& text) override {
        editorOpen = true;
        editorText = text;
        ++editorOpenings;
    }
    std::string EditorText() const override { return editorText; }
    void CloseEditor() override { editorOpen = false; }
    void FocusStartButton() override { startFocused = true; }
    Bounds BoundsToKeep() const override { return bounds; }
    void SetStartBound(Bound bound, int value) override {
        int Bounds::*const fields[] = {&Bounds::left, &Bounds::top, &Bounds::width,
                                       &Bounds::height};
        startBounds.*fields[static_cast<int>(bound)] = value;
    }

    int row = 0;
    std::string caption;
    bool ticking = false;
    bool editorOpen = false;
    std::string editorText;
    int editorOpenings = 0;
    bool startFocused = false;
    Bounds bounds{140, 90, 232, 167};
    Bounds startBounds;
};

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

    void Enter(const std::string& text) {
        logic.Set();
        view.editorText = text;
        logic.EditorExit();
    }

    MemoryRegistryStore store;
    FakeView view;
    testing::CountingBeeper beeper;
    RecordingAlarm alarm;
    FormLogic logic{view, {beeper, alarm}, &store};
};

TEST_F(FormLogicTest, SetStopsTheCountAndOpensTheEditorOnceWithTheResetTime) {
    Enter("2:30");
    logic.Start();
    ASSERT_TRUE(view.ticking);
    EXPECT_EQ(beeper.prepared, 1);

    logic.Set();
    view.editorText = "2:3";
    logic.Set();
    EXPECT_FALSE(view.ticking);
    EXPECT_EQ(view.editorOpenings, 2);
    EXPECT_EQ(view.editorText, "2:3");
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
    EXPECT_EQ(logic.Engine().ResetTime(), "12x");
    EXPECT_EQ(view.caption, "60");
}

TEST_F(FormLogicTest, EnterEndsTheEntryAtStartAndOtherKeysFollowTheTypingRules) {
    struct Row {
        const char* name;
        std::string text;
        char key;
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
    const Row rows[] = {
        {"the first row", 0, 0},
        {"the last row", 5, 5},
        {"one past the last", 6, -1},
        {"none selected", -1, -1},
        {"far below", -2147483647 - 1, -1},
    };
    for (const Row& row : rows) {
        view.row = row.stored;
        logic.DoneTimer();
        FakeView next;
        FormLogic nextLogic{next, {beeper, alarm}, &store};
        nextLogic.InitTimer();
        EXPECT_EQ(next.row, row.selected) << row.name;
    }
}

TEST_F(FormLogicTest, TheNextRunStartsWithTheTimeFormatAndBoundsThisOneClosedWith) {
    Enter("1h30m");
    view.row = 3;
    logic.DoneTimer();

    FakeView next;
    FormLogic nextLogic{next, {beeper, alarm}, &store};
    nextLogic.InitTimer();
    EXPECT_EQ(nextLogic.Engine().ResetTime(), "1h30m");
    EXPECT_EQ(next.row, 3);
    EXPECT_EQ(nextLogic.Engine().SecondsLeft(), 5400u);
    EXPECT_EQ(next.startBounds, view.bounds);
}

TEST_F(FormLogicTest, AStartWithADurationCountsItDownAndSavesItLikeATypedTime) {
    logic.StartFrom("1m30");
    EXPECT_TRUE(view.ticking);
    EXPECT_EQ(view.caption, "90");
    logic.Tick(1);
    EXPECT_EQ(view.caption, "89");
    logic.DoneTimer();

    FakeView next;
    FormLogic nextLogic{next, {beeper, alarm}, &store};
    nextLogic.InitTimer();
    EXPECT_EQ(nextLogic.Engine().ResetTime(), "1m30");
    EXPECT_FALSE(next.ticking);
}

TEST_F(FormLogicTest, TheAlarmHearsOfTheEndWithTheResetTimeAsTyped) {
    Enter("2s");
    logic.Start();
    logic.Tick(2);
    logic.Tick(1);
    EXPECT_EQ(alarm.events.back(), "zero 2s");
    EXPECT_EQ(beeper.beeps, 1);
    logic.Pause();
    EXPECT_EQ(alarm.events.back(), "stopped");
}

} // namespace
} // namespace timer

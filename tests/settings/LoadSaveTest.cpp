/*
 * Tests loading the timer's settings and saving them at close, through stores held in memory.
 * LoadSettings applies the options first, then reads the reset time, the format and the four
 * bounds in turn, stops with an error at the first bad one, and starts the countdown from the
 * reset time last. PeekStartBounds reads the same bounds but skips bad ones silently. SaveSettings
 * hands the values over in one batch and names the first that was not taken. SavedSettings builds
 * the stored contents that the tests start from or compare with.
 */
#include "CountingBeeper.h"
#include "Exceptions.h"
#include "FakeFormView.h"
#include "MemoryRegistryStore.h"
#include "ProgramIdentity.h"
#include "RecordingStore.h"
#include "SavedSettings.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace timer {
namespace {

// The countdown and the window that loaded settings go to.
struct Opening {
    testing::FakeFormView window;
    testing::CountingBeeper beeper;
    // Built from the two members above, so it has to be declared after them.
    Countdown countdown{window, beeper};

    // The load acts on these very members, so the Opening has to live for as long as the target is
    // used.
    SettingsTarget Target() { return {countdown, window}; }
};

// What a window holds at close.
const SettingsValues kClosing{"0", 0, {191, 114, 232, 167}, {}};

// The tests ask the store directly, where the path goes without the first character of the
// constant.
const std::string kKey(identity::kRegistryKey.substr(1));

using testing::IntegerValue;
using testing::SavedSettings;
using testing::TextValue;

// The names of the values a run saves, in their order.
std::vector<std::string> SavedNames() {
    // As built here it already holds a value under each saved name, unlike EmptyKey, which starts
    // with none.
    const SavedSettings saved;
    std::vector<std::string> names;
    for (const SavedSettings::Value& value : saved.Values()) {
        names.push_back(value.name);
    }
    return names;
}

class LoadSettingsTest : public ::testing::Test {
protected:
    // What the run before saved.
    static SavedSettings Kept() {
        // Tests vary this by name: a later With call on the same name replaces the value, and
        // Without takes it out.
        return SavedSettings()
            .WithText("resetTime", "2m30s")
            .WithInteger("itemIndex", 2)
            .WithBounds(-10, 40, 300, 200);
    }

    MemoryRegistryStore store;
    Opening opening;
    // Refers into opening, so it has to be declared after it.
    std::vector<std::string>& calls = opening.window.calls;
};

TEST_F(LoadSettingsTest, AFirstRunReadsNothingAndLeavesTheWindowAlone) {
    LoadSettings(opening.Target(), store);
    // Without a key not even the options are applied; a key that holds just a reset time does
    // bring the "options" call.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(opening.countdown.ResetTime(), "0");
}

TEST_F(LoadSettingsTest, ReadsTheSixValuesInTheirOrderThenCountsFromTheResetTime) {
    Kept().StoreIn(store);
    LoadSettings(opening.Target(), store);
    // The options come ahead of the six, and the caption follows the last bound: 2m30s is 2 * 60 +
    // 30 = 150 seconds, shown as 2:30.
    EXPECT_EQ(calls, (std::vector<std::string>{"options", "format 2", "height 200", "width 300",
                                               "top 40", "left -10", "caption 2:30"}));
    EXPECT_EQ(opening.countdown.ResetTime(), "2m30s");
    EXPECT_EQ(opening.countdown.SecondsLeft(), 150u);
}

TEST_F(LoadSettingsTest, AMissingIntegerEndsTheLoadWithWhatWasReadBeforeIt) {
    SavedSettings::EmptyKey().WithText("resetTime", "5").StoreIn(store);
    try {
        LoadSettings(opening.Target(), store);
        FAIL() << "no error for the missing itemIndex";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to get data for 'itemIndex'");
    }
    EXPECT_EQ(calls, std::vector<std::string>{"options"});
    EXPECT_EQ(opening.countdown.ResetTime(), "5");
    // The reset time was taken over, but the countdown would start from it only after the other
    // five were read.
    EXPECT_EQ(opening.countdown.SecondsLeft(), 0u);
}

TEST_F(LoadSettingsTest, AValueOfTheWrongTypeNamesIt) {
    Kept().WithText("formWidth", "300").StoreIn(store);
    EXPECT_THROW(
        {
            try {
                LoadSettings(opening.Target(), store);
            } catch (const ERegistryException& error) {
                EXPECT_STREQ(error.what(), "Invalid data type for 'formWidth'");
                // EXPECT_THROW checks the type alone, so the text is checked here and the
                // exception passed on to it.
                throw;
            }
        },
        ERegistryException);
    // Height is read before width, so it is the last thing to reach the window.
    EXPECT_EQ(calls.back(), "height 200");
}

TEST_F(LoadSettingsTest, ARawResetTimeOfOneByteIsOfTheWrongType) {
    Kept().With("resetTime", {kRegBinary, "A"}).StoreIn(store);
    try {
        LoadSettings(opening.Target(), store);
        FAIL() << "no error for the raw reset time";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Invalid data type for 'resetTime'");
    }
    EXPECT_EQ(calls, std::vector<std::string>{"options"});
}

// A value that older versions never wrote, or wrote otherwise, loads as its default without
// an error box, and the six load as they always did.
struct AddedValue {
    const char* name;
    // Empty means the value is not in the key at all.
    std::optional<RegValue> stored;
    bool onTop;
};

TEST_F(LoadSettingsTest, AnAddedValueThatIsMissingOrUnreadableLoadsSilentlyAsItsDefault) {
    // Among these the option is on for the four-byte integer 1 alone: 7 counts as off, and eight
    // bytes are unreadable even under the integer type.
    const AddedValue rows[] = {
        {"missing, as in a file of an older version", std::nullopt, false},
        {"on", IntegerValue(1), true},
        {"off", IntegerValue(0), false},
        {"another number", IntegerValue(7), false},
        {"a text", TextValue("1"), false},
        {"raw bytes", RegValue{kRegBinary, "\x01"}, false},
        {"an integer of eight bytes", RegValue{kRegDword, std::string(8, '\x01')}, false},
    };
    for (const AddedValue& row : rows) {
        // The rows share the fixture's store, so what the row before left has to go first.
        store.values.clear();
        SavedSettings saved = Kept().Without("alwaysOnTop");
        if (row.stored) {
            saved.With("alwaysOnTop", *row.stored);
        }
        saved.StoreIn(store);
        // A fresh window and countdown, so that neither an option nor a time from an earlier row
        // can pass for this row's result.
        Opening next;
        EXPECT_NO_THROW(LoadSettings(next.Target(), store)) << row.name;
        EXPECT_EQ(next.window.options.alwaysOnTop, row.onTop) << row.name;
        EXPECT_EQ(next.countdown.SecondsLeft(), 150u) << row.name;
    }
}

TEST_F(LoadSettingsTest, AnErrorInTheSixCostsNoAddedValue) {
    Kept().WithInteger("alwaysOnTop", 1).WithText("formTop", "40").StoreIn(store);
    EXPECT_THROW(LoadSettings(opening.Target(), store), ERegistryException);
    // The option was applied before the six were read, so the bad formTop comes too late to cost
    // it.
    EXPECT_TRUE(opening.window.options.alwaysOnTop);
}

// Read ahead of the load, the bounds come without a word whatever else the key holds: the
// load that follows reports what is wrong.
TEST_F(LoadSettingsTest, APeekAtTheStartBoundsTakesEachReadableBoundAndReportsNothing) {
    struct Row {
        const char* name;
        // Empty stands for no key at all, which is not the same as a key without values.
        std::optional<SavedSettings> saved;
        std::vector<StartBound> peeked;
    };
    const std::vector<StartBound> all{
        {Bound::Height, 200}, {Bound::Width, 300}, {Bound::Top, 40}, {Bound::Left, -10}};
    const Row rows[] = {
        {"no key", std::nullopt, {}},
        {"all four", Kept(), all},
        {"an empty key", SavedSettings::EmptyKey(), {}},
        {"a width of the wrong type",
         Kept().WithText("formWidth", "300"),
         {{Bound::Height, 200}, {Bound::Top, 40}, {Bound::Left, -10}}},
        {"no top",
         Kept().Without("formTop"),
         {{Bound::Height, 200}, {Bound::Width, 300}, {Bound::Left, -10}}},
        {"the values before them missing", Kept().Without("resetTime").Without("itemIndex"), all},
        {"a key an older version wrote, without the added value", Kept().Without("alwaysOnTop"),
         all},
    };
    for (const Row& row : rows) {
        MemoryRegistryStore kept;
        if (row.saved) {
            row.saved->StoreIn(kept);
        }
        // Where LoadSettings would stop at a bad value, the peek leaves that bound out and goes
        // on, keeping the order height, width, top, left.
        EXPECT_EQ(PeekStartBounds(kept), row.peeked) << row.name;
    }
}

TEST(SaveSettingsTest, HandsTheStoreTheSixValuesThenTheAddedOnesInOneCallInTheirOrder) {
    RecordingStore store;
    SaveSettings(kClosing, store);
    // Each inner list is one call to the store, so this fixes the number of calls as well as the
    // order of names.
    EXPECT_EQ(store.calls, std::vector<std::vector<std::string>>{SavedNames()});
    EXPECT_EQ(SavedNames().back(), "alwaysOnTop");
}

TEST(SaveSettingsTest, AnOptionIsStoredAsAnIntegerOfZeroOrOne) {
    for (const bool onTop : {true, false}) {
        MemoryRegistryStore store;
        SettingsValues closing = kClosing;
        closing.options.alwaysOnTop = onTop;
        SaveSettings(closing, store);
        EXPECT_EQ(store.ReadValue(kKey, "alwaysOnTop").value, IntegerValue(onTop ? 1 : 0));
    }
}

TEST(SaveSettingsTest, AKeyThatCannotBeMadeFailsAtOnceOnTheResetTime) {
    RecordingStore store;
    store.canCreate = false;
    try {
        SaveSettings(kClosing, store);
        FAIL() << "no error without a key";
    } catch (const ERegistryException& error) {
        // The first write reports the trouble, not the opening: with no key open WriteString
        // raises at once, before anything is handed to the store.
        EXPECT_STREQ(error.what(), "Failed to set data for 'resetTime'");
    }
    EXPECT_TRUE(store.calls.empty());
}

TEST(SaveSettingsTest, AStoreThatTakesNoneOfTheValuesFailsOnTheResetTime) {
    MemoryRegistryStore store;
    // The key can be made here. The values are refused when the batch is stored, and the first in
    // order is named, so the text is the same as for a missing key.
    store.writesLeft = 0;
    try {
        SaveSettings(kClosing, store);
        FAIL() << "no error when nothing was stored";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'resetTime'");
    }
    EXPECT_TRUE(store.values.empty());
}

TEST(SaveSettingsTest, CreatesTheKeyAndWritesEveryValue) {
    MemoryRegistryStore store;
    SettingsValues closing = kClosing;
    closing.resetTime = "12";
    closing.formatIndex = -1;
    SaveSettings(closing, store);
    SavedSettings expected;
    expected.WithText("resetTime", "12")
        .WithInteger("itemIndex", -1)
        .WithBounds(191, 114, 232, 167);
    // The expected set also carries alwaysOnTop, which neither side changes, so the loop covers
    // its default as well.
    for (const SavedSettings::Value& saved : expected.Values()) {
        EXPECT_EQ(store.ReadValue(kKey, saved.name).value, saved.value) << saved.name;
    }
}

TEST(SaveSettingsTest, AFailedWriteNamesItsValueAndKeepsTheValuesBeforeIt) {
    MemoryRegistryStore store;
    // Room for resetTime and itemIndex; formHeight comes third and is the first to be refused.
    store.writesLeft = 2;
    try {
        SaveSettings(kClosing, store);
        FAIL() << "no error for the third write";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'formHeight'");
    }
    EXPECT_EQ(store.values.size(), 2u);
}

} // namespace
} // namespace timer

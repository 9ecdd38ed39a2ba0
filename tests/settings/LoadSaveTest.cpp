#include "Exceptions.h"
#include "MemoryRegistryStore.h"
#include "ProgramIdentity.h"
#include "RecordingStore.h"
#include "SavedSettings.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace timer {
namespace {

// A window that writes down what the settings do to it, in order.
class FakeWindow : public SettingsSeam {
public:
    void SetResetTime(std::string text) override { calls.push_back("SetResetTime " + text); }
    void CountFromResetTime() override { calls.push_back("CountFromResetTime"); }
    void SetFormatIndex(int index) override {
        calls.push_back("SetFormatIndex " + std::to_string(index));
    }
    void SetStartBound(FormBound bound, int value) override {
        static const char* const kNames[] = {"Left", "Top", "Width", "Height"};
        calls.push_back(std::string("SetStartBound ") + kNames[static_cast<int>(bound)] + " " +
                        std::to_string(value));
    }

    std::vector<std::string> calls;
};

// What a window holds at close.
const SettingsValues kClosing{"0", 0, {191, 114, 232, 167}};

const std::string kKey(identity::kRegistryKey.substr(1));

using testing::SavedSettings;

// The names of the values a run saves, in their order.
std::vector<std::string> SavedNames() {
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
        return SavedSettings()
            .WithText("resetTime", "2m30s")
            .WithInteger("itemIndex", 2)
            .WithBounds(-10, 40, 300, 200);
    }

    MemoryRegistryStore store;
    FakeWindow window;
};

TEST_F(LoadSettingsTest, AFirstRunReadsNothingAndLeavesTheWindowAlone) {
    LoadSettings(window, store);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(LoadSettingsTest, ReadsTheSixValuesInTheirOrderThenCountsFromTheResetTime) {
    Kept().StoreIn(store);
    LoadSettings(window, store);
    EXPECT_EQ(window.calls,
              (std::vector<std::string>{"SetResetTime 2m30s", "SetFormatIndex 2",
                                        "SetStartBound Height 200", "SetStartBound Width 300",
                                        "SetStartBound Top 40", "SetStartBound Left -10",
                                        "CountFromResetTime"}));
}

TEST_F(LoadSettingsTest, AMissingIntegerEndsTheLoadWithWhatWasReadBeforeIt) {
    SavedSettings::EmptyKey().WithText("resetTime", "5").StoreIn(store);
    try {
        LoadSettings(window, store);
        FAIL() << "no error for the missing itemIndex";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to get data for 'itemIndex'");
    }
    EXPECT_EQ(window.calls, std::vector<std::string>{"SetResetTime 5"});
}

TEST_F(LoadSettingsTest, AValueOfTheWrongTypeNamesIt) {
    Kept().WithText("formWidth", "300").StoreIn(store);
    EXPECT_THROW(
        {
            try {
                LoadSettings(window, store);
            } catch (const ERegistryException& error) {
                EXPECT_STREQ(error.what(), "Invalid data type for 'formWidth'");
                throw;
            }
        },
        ERegistryException);
    EXPECT_EQ(window.calls.back(), "SetStartBound Height 200");
}

TEST_F(LoadSettingsTest, ARawResetTimeOfOneByteIsOfTheWrongType) {
    Kept().With("resetTime", {kRegBinary, "A"}).StoreIn(store);
    try {
        LoadSettings(window, store);
        FAIL() << "no error for the raw reset time";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Invalid data type for 'resetTime'");
    }
    EXPECT_TRUE(window.calls.empty());
}

TEST(SaveSettingsTest, HandsTheStoreTheSixValuesInOneCallInTheirOrder) {
    RecordingStore store;
    SaveSettings(kClosing, store);
    EXPECT_EQ(store.calls, std::vector<std::vector<std::string>>{SavedNames()});
}

TEST(SaveSettingsTest, AKeyThatCannotBeMadeFailsAtOnceOnTheResetTime) {
    RecordingStore store;
    store.canCreate = false;
    try {
        SaveSettings(kClosing, store);
        FAIL() << "no error without a key";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'resetTime'");
    }
    EXPECT_TRUE(store.calls.empty());
}

TEST(SaveSettingsTest, AStoreThatTakesNoneOfTheValuesFailsOnTheResetTime) {
    MemoryRegistryStore store;
    store.writesLeft = 0;
    try {
        SaveSettings(kClosing, store);
        FAIL() << "no error when nothing was stored";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'resetTime'");
    }
    EXPECT_TRUE(store.values.empty());
}

TEST(SaveSettingsTest, CreatesTheKeyAndWritesTheSixValues) {
    MemoryRegistryStore store;
    SettingsValues closing = kClosing;
    closing.resetTime = "12";
    closing.formatIndex = -1;
    SaveSettings(closing, store);
    SavedSettings expected;
    expected.WithText("resetTime", "12")
        .WithInteger("itemIndex", -1)
        .WithBounds(191, 114, 232, 167);
    for (const SavedSettings::Value& saved : expected.Values()) {
        EXPECT_EQ(store.ReadValue(kKey, saved.name).value, saved.value) << saved.name;
    }
}

TEST(SaveSettingsTest, AFailedWriteNamesItsValueAndKeepsTheValuesBeforeIt) {
    MemoryRegistryStore store;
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

#include "CountingBeeper.h"
#include "Exceptions.h"
#include "FakeFormView.h"
#include "MemoryRegistryStore.h"
#include "ProgramIdentity.h"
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
    Countdown countdown{window, beeper};

    SettingsTarget Target() { return {countdown, window}; }
};

// What a window holds at close.
const SettingsValues kClosing{"0", 0, {191, 114, 232, 167}, {}};

const std::string kKey(identity::kRegistryKey.substr(1));

RegValue Text(const std::string& text) {
    return {kRegSz, text + '\0'};
}
RegValue Dword(std::uint32_t bits) {
    return {kRegDword, std::string{static_cast<char>(bits), static_cast<char>(bits >> 8),
                                   static_cast<char>(bits >> 16), static_cast<char>(bits >> 24)}};
}

class LoadSettingsTest : public ::testing::Test {
protected:
    void StoreAll() {
        store.CreateKey(kKey);
        store.WriteValues(kKey, {{"resetTime", Text("2m30s")}});
        store.WriteValues(kKey, {{"itemIndex", Dword(2)}});
        store.WriteValues(kKey, {{"formHeight", Dword(200)}});
        store.WriteValues(kKey, {{"formWidth", Dword(300)}});
        store.WriteValues(kKey, {{"formTop", Dword(40)}});
        store.WriteValues(kKey, {{"formLeft", Dword(0xFFFFFFF6)}});
    }

    MemoryRegistryStore store;
    Opening opening;
    std::vector<std::string>& calls = opening.window.calls;
};

TEST_F(LoadSettingsTest, AFirstRunReadsNothingAndLeavesTheWindowAlone) {
    LoadSettings(opening.Target(), store);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(opening.countdown.ResetTime(), "0");
}

TEST_F(LoadSettingsTest, ReadsTheSixValuesInTheirOrderThenCountsFromTheResetTime) {
    StoreAll();
    LoadSettings(opening.Target(), store);
    EXPECT_EQ(calls, (std::vector<std::string>{"options", "format 2", "height 200", "width 300",
                                               "top 40", "left -10", "caption 2:30"}));
    EXPECT_EQ(opening.countdown.ResetTime(), "2m30s");
    EXPECT_EQ(opening.countdown.SecondsLeft(), 150u);
}

TEST_F(LoadSettingsTest, AMissingIntegerEndsTheLoadWithWhatWasReadBeforeIt) {
    store.CreateKey(kKey);
    store.WriteValues(kKey, {{"resetTime", Text("5")}});
    try {
        LoadSettings(opening.Target(), store);
        FAIL() << "no error for the missing itemIndex";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to get data for 'itemIndex'");
    }
    EXPECT_EQ(calls, std::vector<std::string>{"options"});
    EXPECT_EQ(opening.countdown.ResetTime(), "5");
    EXPECT_EQ(opening.countdown.SecondsLeft(), 0u);
}

TEST_F(LoadSettingsTest, AValueOfTheWrongTypeNamesIt) {
    StoreAll();
    store.WriteValues(kKey, {{"formWidth", Text("300")}});
    EXPECT_THROW(
        {
            try {
                LoadSettings(opening.Target(), store);
            } catch (const ERegistryException& error) {
                EXPECT_STREQ(error.what(), "Invalid data type for 'formWidth'");
                throw;
            }
        },
        ERegistryException);
    EXPECT_EQ(calls.back(), "height 200");
}

TEST_F(LoadSettingsTest, ARawResetTimeOfOneByteIsOfTheWrongType) {
    StoreAll();
    store.WriteValues(kKey, {{"resetTime", {kRegBinary, "A"}}});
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
    std::optional<RegValue> stored;
    bool onTop;
};

TEST_F(LoadSettingsTest, AnAddedValueThatIsMissingOrUnreadableLoadsSilentlyAsItsDefault) {
    const AddedValue rows[] = {
        {"missing, as in a file of an older version", std::nullopt, false},
        {"on", Dword(1), true},
        {"off", Dword(0), false},
        {"another number", Dword(7), false},
        {"a text", Text("1"), false},
        {"raw bytes", RegValue{kRegBinary, "\x01"}, false},
        {"an integer of eight bytes", RegValue{kRegDword, std::string(8, '\x01')}, false},
    };
    for (const AddedValue& row : rows) {
        store.values.clear();
        StoreAll();
        if (row.stored) {
            store.WriteValues(kKey, {{"alwaysOnTop", *row.stored}});
        }
        Opening next;
        EXPECT_NO_THROW(LoadSettings(next.Target(), store)) << row.name;
        EXPECT_EQ(next.window.options.alwaysOnTop, row.onTop) << row.name;
        EXPECT_EQ(next.countdown.SecondsLeft(), 150u) << row.name;
    }
}

TEST_F(LoadSettingsTest, AnErrorInTheSixCostsNoAddedValue) {
    StoreAll();
    store.WriteValues(kKey, {{"alwaysOnTop", Dword(1)}, {"formTop", Text("40")}});
    EXPECT_THROW(LoadSettings(opening.Target(), store), ERegistryException);
    EXPECT_TRUE(opening.window.options.alwaysOnTop);
}

// The memory store, noting each call that stores values and able to refuse keys.
class RecordingStore : public MemoryRegistryStore {
public:
    bool CreateKey(std::string_view key) override {
        return canCreate && MemoryRegistryStore::CreateKey(key);
    }
    RegStored WriteValues(std::string_view key, const std::vector<RegWrite>& writes) override {
        std::vector<std::string> names;
        for (const RegWrite& write : writes) {
            names.push_back(write.name);
        }
        calls.push_back(names);
        return MemoryRegistryStore::WriteValues(key, writes);
    }

    bool canCreate = true;
    std::vector<std::vector<std::string>> calls;
};

TEST(SaveSettingsTest, HandsTheStoreTheSixValuesThenTheAddedOnesInOneCallInTheirOrder) {
    RecordingStore store;
    SaveSettings(kClosing, store);
    EXPECT_EQ(store.calls, (std::vector<std::vector<std::string>>{
                               {"resetTime", "itemIndex", "formHeight", "formWidth", "formTop",
                                "formLeft", "alwaysOnTop"}}));
}

TEST(SaveSettingsTest, AnOptionIsStoredAsAnIntegerOfZeroOrOne) {
    for (const bool onTop : {true, false}) {
        MemoryRegistryStore store;
        SettingsValues closing = kClosing;
        closing.options.alwaysOnTop = onTop;
        SaveSettings(closing, store);
        EXPECT_EQ(store.ReadValue(kKey, "alwaysOnTop").value, Dword(onTop ? 1 : 0));
    }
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
    EXPECT_EQ(store.ReadValue(kKey, "resetTime").value, Text("12"));
    EXPECT_EQ(store.ReadValue(kKey, "itemIndex").value, Dword(0xFFFFFFFF));
    EXPECT_EQ(store.ReadValue(kKey, "formHeight").value, Dword(167));
    EXPECT_EQ(store.ReadValue(kKey, "formWidth").value, Dword(232));
    EXPECT_EQ(store.ReadValue(kKey, "formTop").value, Dword(114));
    EXPECT_EQ(store.ReadValue(kKey, "formLeft").value, Dword(191));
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

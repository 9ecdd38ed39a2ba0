#include "Exceptions.h"
#include "MemoryRegistryStore.h"
#include "ProgramIdentity.h"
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

RegValue Text(const std::string& text) {
    return {kRegSz, text + '\0'};
}
RegValue Dword(std::uint32_t bits) {
    return {kRegDword, std::string{static_cast<char>(bits), static_cast<char>(bits >> 8),
                                   static_cast<char>(bits >> 16), static_cast<char>(bits >> 24)}};
}

class LoadSettingsTest : public testing::Test {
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
    FakeWindow window;
};

TEST_F(LoadSettingsTest, AFirstRunReadsNothingAndLeavesTheWindowAlone) {
    LoadSettings(window, store);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(LoadSettingsTest, ReadsTheSixValuesInTheirOrderThenCountsFromTheResetTime) {
    StoreAll();
    LoadSettings(window, store);
    EXPECT_EQ(window.calls,
              (std::vector<std::string>{"SetResetTime 2m30s", "SetFormatIndex 2",
                                        "SetStartBound Height 200", "SetStartBound Width 300",
                                        "SetStartBound Top 40", "SetStartBound Left -10",
                                        "CountFromResetTime"}));
}

TEST_F(LoadSettingsTest, AMissingIntegerEndsTheLoadWithWhatWasReadBeforeIt) {
    store.CreateKey(kKey);
    store.WriteValues(kKey, {{"resetTime", Text("5")}});
    try {
        LoadSettings(window, store);
        FAIL() << "no error for the missing itemIndex";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to get data for 'itemIndex'");
    }
    EXPECT_EQ(window.calls, std::vector<std::string>{"SetResetTime 5"});
}

TEST_F(LoadSettingsTest, AValueOfTheWrongTypeNamesIt) {
    StoreAll();
    store.WriteValues(kKey, {{"formWidth", Text("300")}});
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
    StoreAll();
    store.WriteValues(kKey, {{"resetTime", {kRegBinary, "A"}}});
    try {
        LoadSettings(window, store);
        FAIL() << "no error for the raw reset time";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Invalid data type for 'resetTime'");
    }
    EXPECT_TRUE(window.calls.empty());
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

TEST(SaveSettingsTest, HandsTheStoreTheSixValuesInOneCallInTheirOrder) {
    RecordingStore store;
    SaveSettings(kClosing, store);
    EXPECT_EQ(store.calls,
              (std::vector<std::vector<std::string>>{
                  {"resetTime", "itemIndex", "formHeight", "formWidth", "formTop", "formLeft"}}));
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

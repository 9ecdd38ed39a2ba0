/*
 * Tests the registry wrapper against stores held in memory. Writes to an open key wait inside the
 * TRegistry and reach the store as one batch when the key closes, another key is opened or the
 * wrapper is destroyed, so the tests look at the store on both sides of that moment. Setting
 * writesLeft limits how many values a store takes, which drives the failure cases. The table at
 * the end puts typed values straight into a store and checks what ReadString makes of them.
 */
#include "Exceptions.h"
#include "MemoryRegistryStore.h"
#include "RecordingStore.h"
#include "Registry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace timer {
namespace {

// Names the same key as kPath: the path reaches the store in lower case and without the leading
// backslash.
constexpr std::string_view kKey = "\\SOFTWARE\\Quorvane\\Timer";
const std::string kPath = "software\\quorvane\\timer";

// Gives the text of the ERegistryException that the action raised, or an empty string when it
// finished; another kind of exception passes through and fails the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
        return {};
    } catch (const ERegistryException& error) {
        return error.what();
    }
}

TEST(TRegistry, KeepsWrittenValuesUntilTheKeyClosesThenStoresThemInOneCall) {
    RecordingStore store;
    TRegistry registry(store);
    ASSERT_TRUE(registry.OpenKey(kKey, true));
    registry.WriteString("resetTime", "12");
    registry.WriteInteger("itemIndex", 3);
    EXPECT_TRUE(store.calls.empty());
    EXPECT_EQ(registry.ReadString("resetTime"), "12");
    // Reads are answered from the values still waiting, and the name matches whatever its case.
    EXPECT_EQ(registry.ReadInteger("ITEMINDEX"), 3);
    registry.CloseKey();
    EXPECT_EQ(store.calls, (std::vector<std::vector<std::string>>{{"resetTime", "itemIndex"}}));
    EXPECT_EQ(registry.CurrentPath(), "");
    // The first close left nothing waiting, so a second one makes no further call.
    registry.CloseKey();
    EXPECT_EQ(store.calls.size(), 1u);
}

TEST(TRegistry, AStoreThatTakesOnlySomeValuesFailsOnTheFirstItDidNotTake) {
    RecordingStore store;
    store.writesLeft = 1;
    TRegistry registry(store);
    registry.OpenKey(kKey, true);
    registry.WriteString("resetTime", "12");
    registry.WriteInteger("itemIndex", 3);
    registry.WriteInteger("formHeight", 160);
    // One write is left, so resetTime goes in, and of the two refused values the error names the
    // earlier. The key ends up closed all the same.
    EXPECT_EQ(ErrorOf([&] { registry.CloseKey(); }), "Failed to set data for 'itemIndex'");
    EXPECT_EQ(store.values.size(), 1u);
    EXPECT_EQ(registry.CurrentPath(), "");
}

TEST(TRegistry, FreeingTheWrapperStoresWhatWasWritten) {
    MemoryRegistryStore store;
    {
        TRegistry registry(store);
        registry.OpenKey(kKey, true);
        registry.WriteString("resetTime", "7");
    }
    // Text is stored with its closing zero, so "7" takes two bytes; the length is given because a
    // plain literal would end at the zero.
    EXPECT_EQ(store.values.at(kPath + "\\resettime"), (RegValue{kRegSz, std::string("7\0", 2)}));
}

// A destructor cannot raise: a failure to store at that point is dropped.
TEST(TRegistry, AFailedStoreWhenFreedRaisesNothing) {
    MemoryRegistryStore store;
    store.writesLeft = 0;
    // The registry is declared inside the checked block so that its destructor runs there too.
    EXPECT_NO_THROW({
        TRegistry registry(store);
        registry.OpenKey(kKey, true);
        registry.WriteString("resetTime", "7");
    });
    EXPECT_TRUE(store.values.empty());
}

TEST(TRegistry, OpeningAnotherKeyStoresTheValuesOfTheFirst) {
    RecordingStore store;
    TRegistry registry(store);
    registry.OpenKey(kKey, true);
    registry.WriteString("resetTime", "7");
    registry.OpenKey("\\SOFTWARE\\Other", true);
    EXPECT_EQ(store.calls, (std::vector<std::vector<std::string>>{{"resetTime"}}));
}

TEST(TRegistry, WritingWithNoKeyOpenFailsAtOnce) {
    MemoryRegistryStore store;
    TRegistry registry(store);
    EXPECT_EQ(ErrorOf([&] { registry.WriteString("resetTime", "1"); }),
              "Failed to set data for 'resetTime'");
}

struct Stored {
    const char* name;
    RegValue value;
    const char* error; // of ReadString; "" when it reads
    const char* text;
};

void PrintTo(const Stored& row, std::ostream* out) {
    *out << row.name;
}

class ReadStringOf : public ::testing::TestWithParam<Stored> {};

// The type is checked before the length: a raw value is no text however short.
TEST_P(ReadStringOf, ChecksTheTypeWhateverTheLength) {
    MemoryRegistryStore store;
    store.CreateKey(kPath);
    // Goes straight to the store, so a row can pair a type with bytes that WriteString would not
    // produce.
    store.WriteValues(kPath, {{"resetTime", GetParam().value}});
    TRegistry registry(store);
    ASSERT_TRUE(registry.OpenKey(kKey, false));
    std::string text;
    // When ReadString raises, the assignment does not happen and text stays empty, so the failing
    // rows expect "".
    EXPECT_EQ(ErrorOf([&] { text = registry.ReadString("resetTime"); }), GetParam().error);
    EXPECT_EQ(text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReadStringOf,
    ::testing::Values(
        Stored{"OneRawByte", {kRegBinary, "A"}, "Invalid data type for 'resetTime'", ""},
        Stored{"NoRawBytes", {kRegBinary, ""}, "Invalid data type for 'resetTime'", ""},
        Stored{"AnInteger",
               {kRegDword, std::string(4, '\0')},
               "Invalid data type for 'resetTime'",
               ""},
        Stored{"TextWithItsZero", {kRegSz, std::string("2m\0", 3)}, "", "2m"},
        Stored{"TextWithoutItsZero", {kRegSz, "2m"}, "", "2m"},
        Stored{"EmptyText", {kRegSz, std::string(1, '\0')}, "", ""},
        Stored{"ExpandableText", {kRegExpandSz, std::string("90\0", 3)}, "", "90"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace timer

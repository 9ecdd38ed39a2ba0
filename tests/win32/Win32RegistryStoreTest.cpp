/*
 * Checks the registry store, and the TRegistry wrapper on top of it, against the real Windows
 * registry. The fixture opens a key of its own and hands it to each store as the root, so a test
 * can reach the same values two ways: through the wrapper, or with direct registry calls in SetRaw
 * and Raw. Tests of reading plant bytes with SetRaw and read them through the wrapper or the
 * store; tests of writing go the other way. The last test runs a whole save and load of the
 * settings over one store.
 */
#include "Win32RegistryStore.h"
#include "CountingBeeper.h"
#include "Exceptions.h"
#include "FakeFormView.h"
#include "Registry.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace timer {
namespace {

// Relative to root_ and without a leading backslash, because it goes straight to the registry
// functions and the store. The tests give TRegistry::OpenKey the same path with a backslash in
// front.
constexpr const char* kKey = "SOFTWARE\\Quorvane\\Timer";

// A scratch key of its own below HKEY_CURRENT_USER stands in for the root, so the test
// reads and writes the real registry without touching anyone's settings.
class Win32RegistryTest : public ::testing::Test {
protected:
    // The process id and the test's name together keep simultaneous runs and the tests of one run
    // in separate keys.
    Win32RegistryTest()
        : scratchPath_("Software\\Quorvane\\Tests\\" + std::to_string(::GetCurrentProcessId()) +
                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name()) {
        ::RegCreateKeyExA(HKEY_CURRENT_USER, scratchPath_.c_str(), 0, nullptr,
                          REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &root_, nullptr);
    }
    // Removes this test's key with all below it; the parent levels "Software\Quorvane\Tests" stay.
    ~Win32RegistryTest() override {
        ::RegCloseKey(root_);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, scratchPath_.c_str());
    }

    // Stores exactly the bytes given and adds no terminator, so a REG_SZ caller includes the zero
    // itself, as in {"5\0", 2}. A failed ASSERT here leaves only this helper, not the calling
    // test.
    void SetRaw(const char* name, DWORD type, const std::string& data) {
        HKEY key = nullptr;
        ASSERT_EQ(
            ::RegCreateKeyExA(root_, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        ASSERT_EQ(::RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                                   static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
        ::RegCloseKey(key);
    }

    // The type and bytes the registry holds for a value, as another program reads them.
    std::pair<DWORD, std::string> Raw(const char* name) {
        char data[64] = {};
        DWORD size = sizeof data;
        DWORD type = REG_NONE;
        // A value longer than the 64-byte buffer fails this call too, and so is also reported as
        // "<missing>".
        if (::RegGetValueA(root_, kKey, name, RRF_RT_ANY | RRF_NOEXPAND, &type, data, &size) !=
            ERROR_SUCCESS) {
            return {REG_NONE, "<missing>"};
        }
        return {type, std::string(data, size)};
    }

    // Each call builds a new store over root_, so a second wrapper sees what reached the registry
    // and not what the first one remembers.
    TRegistry Wrapper() { return TRegistry(std::make_unique<Win32RegistryStore>(root_)); }

    std::string scratchPath_;
    HKEY root_ = nullptr;
};

TEST_F(Win32RegistryTest, OpeningWithoutCreatingFindsNoKeyAndCreatingMakesEveryLevel) {
    TRegistry registry = Wrapper();
    EXPECT_FALSE(registry.OpenKey("\\SOFTWARE\\Quorvane\\Timer", false));
    EXPECT_TRUE(registry.OpenKey("\\SOFTWARE\\Quorvane\\Timer", true));
    TRegistry again = Wrapper();
    // Registry key names ignore case, so another spelling must find the key just made.
    EXPECT_TRUE(again.OpenKey("\\software\\QUORVANE\\timer", false));
}

TEST_F(Win32RegistryTest, ValuesAreStoredWithTheRegistrysOwnTypes) {
    TRegistry registry = Wrapper();
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Quorvane\\Timer", true));
    registry.WriteString("resetTime", "2m30s");
    registry.WriteInteger("itemIndex", -1);
    registry.WriteInteger("formWidth", 232);
    // A failed write is expected to surface here and not at WriteString, so the raw values are
    // read only after closing.
    registry.CloseKey();

    // The explicit lengths keep the zero bytes, at which a plain literal would end: five
    // characters and a terminator make 6. Integers are little-endian, so 232, or 0xE8, is e8 00 00
    // 00.
    EXPECT_EQ(Raw("resetTime"), (std::pair<DWORD, std::string>{REG_SZ, {"2m30s\0", 6}}));
    EXPECT_EQ(Raw("itemIndex"), (std::pair<DWORD, std::string>{REG_DWORD, "\xff\xff\xff\xff"}));
    EXPECT_EQ(Raw("formWidth"), (std::pair<DWORD, std::string>{REG_DWORD, {"\xe8\0\0\0", 4}}));

    TRegistry reader = Wrapper();
    ASSERT_TRUE(reader.OpenKey("\\SOFTWARE\\Quorvane\\Timer", false));
    EXPECT_EQ(reader.ReadString("resetTime"), "2m30s");
    EXPECT_EQ(reader.ReadInteger("itemIndex"), -1);
    EXPECT_EQ(reader.ReadInteger("formWidth"), 232);
}

TEST_F(Win32RegistryTest, AMissingStringIsEmptyAndAMissingIntegerFails) {
    TRegistry registry = Wrapper();
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Quorvane\\Timer", true));
    EXPECT_EQ(registry.ReadString("resetTime"), "");
    try {
        registry.ReadInteger("itemIndex");
        // FAIL returns from the test and by default throws nothing, so the handler below can't
        // swallow it.
        FAIL() << "no error";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to get data for 'itemIndex'");
    }
}

TEST_F(Win32RegistryTest, AStringOfAnyLengthIsReadWhole) {
    // With its terminator, a text of 255 characters takes 256 bytes and one of 256 takes 257, so
    // the middle lengths lie on both sides of that size.
    for (const std::size_t length : {0U, 254U, 255U, 256U, 40'002U}) {
        const std::string text(length, '7');
        SetRaw("resetTime", REG_SZ, text + '\0');
        TRegistry reader = Wrapper();
        ASSERT_TRUE(reader.OpenKey("\\SOFTWARE\\Quorvane\\Timer", false));
        EXPECT_EQ(reader.ReadString("resetTime"), text) << length << " characters";
    }
}

// The store keeps the key it last found open for the reads that follow.
TEST_F(Win32RegistryTest, AKeyDeletedAfterItWasFoundIsNeitherFoundNorReadAgain) {
    SetRaw("resetTime", REG_SZ, {"5\0", 2});
    Win32RegistryStore store(root_);
    ASSERT_TRUE(store.KeyExists(kKey));
    ASSERT_EQ(store.ReadValue(kKey, "resetTime").value, (RegValue{kRegSz, {"5\0", 2}}));
    // Windows deletes a key even while handles to it are open, and using such a handle then fails.
    // The read comes before KeyExists so that it meets whatever the store still holds, and is
    // repeated after it.
    ASSERT_EQ(::RegDeleteTreeA(root_, "SOFTWARE"), ERROR_SUCCESS);
    EXPECT_EQ(store.ReadValue(kKey, "resetTime").state, RegLookup::State::Unreadable);
    EXPECT_FALSE(store.KeyExists(kKey));
    EXPECT_EQ(store.ReadValue(kKey, "resetTime").state, RegLookup::State::Unreadable);
}

// One stored value that the wrapper must refuse. The label becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct Damaged {
    const char* label;
    const char* name;
    DWORD type;
    std::string data;
    bool readAsInteger;
    const char* error;
};

void PrintTo(const Damaged& value, std::ostream* out) {
    *out << value.label;
}

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class DamagedValues : public Win32RegistryTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DamagedValues, AreReportedByName) {
    const Damaged& value = GetParam();
    SetRaw(value.name, value.type, value.data);
    TRegistry registry = Wrapper();
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Quorvane\\Timer", false));
    try {
        if (value.readAsInteger) {
            registry.ReadInteger(value.name);
        } else {
            registry.ReadString(value.name);
        }
        FAIL() << "no error";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), value.error);
    }
}

// The eight-byte integer holds 16, which would fit in four bytes, yet it must be refused, with the
// same wording as a missing integer and not as a wrong type.
INSTANTIATE_TEST_SUITE_P(
    Values, DamagedValues,
    ::testing::Values(Damaged{"IntegerStoredAsString",
                              "itemIndex",
                              REG_SZ,
                              {"2\0", 2},
                              true,
                              "Invalid data type for 'itemIndex'"},
                      Damaged{"StringStoredAsBytes", "resetTime", REG_BINARY, "2m30s", false,
                              "Invalid data type for 'resetTime'"},
                      Damaged{"IntegerOfEightBytes",
                              "formTop",
                              REG_QWORD,
                              {"\x10\0\0\0\0\0\0\0", 8},
                              true,
                              "Failed to get data for 'formTop'"}),
    [](const ::testing::TestParamInfo<Damaged>& info) { return info.param.label; });

TEST_F(Win32RegistryTest, AKeyThatWentAwayFailsTheWriteByName) {
    TRegistry registry = Wrapper();
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Quorvane\\Timer", true));
    ASSERT_EQ(::RegDeleteTreeA(root_, "SOFTWARE"), ERROR_SUCCESS);
    // Stands outside the try block: the write to the deleted key must not throw yet, and the error
    // comes from CloseKey, naming the value.
    registry.WriteString("resetTime", "5");
    try {
        registry.CloseKey();
        FAIL() << "no error";
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'resetTime'");
    }
}

TEST_F(Win32RegistryTest, SettingsSavedByOneRunAreLoadedByTheNext) {
    Win32RegistryStore scratch(root_);
    // "2m30s" must come back as 2 * 60 + 30 = 150 seconds, and the left edge of -4 shows that a
    // negative number survives being stored.
    SaveSettings({"2m30s", 2, {-4, 30, 466, 320}, {.alwaysOnTop = true}}, scratch);

    testing::FakeFormView window;
    testing::CountingBeeper beeper;
    Countdown countdown(window, beeper);
    LoadSettings({countdown, window}, scratch);
    EXPECT_EQ(countdown.ResetTime(), "2m30s");
    EXPECT_EQ(countdown.SecondsLeft(), 150u);
    EXPECT_EQ(window.formatIndex, 2);
    EXPECT_EQ(window.startBounds, (Bounds{-4, 30, 466, 320}));
    EXPECT_TRUE(window.options.alwaysOnTop);
}

} // namespace
} // namespace timer

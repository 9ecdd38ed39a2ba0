#include "RegFileFormat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace timer {
namespace {

constexpr std::string_view kKey = "SOFTWARE\\Quorvane\\Timer";
const std::string kHeader = "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Timer]\n";

RegValue String(std::string_view text) {
    return {kRegSz, std::string(text) + '\0'};
}
RegValue Bytes(std::string bytes) {
    return {kRegBinary, std::move(bytes)};
}

struct Expected {
    const char* name;
    RegLookup::State state;
    RegValue value;
};

// A value line that ends in a backslash goes on over the next line. Whatever the file, a
// value that a save adds must never become the continuation of another: the added value
// and the values that were there read the same afterwards.
struct Continued {
    const char* name;
    std::string before; // the lines below the key
    std::string after;  // the lines below the key once "resetTime" = "5" is written
    std::vector<Expected> reads;
};

void PrintTo(const Continued& row, std::ostream* out) {
    *out << row.name;
}

class ContinuationLines : public ::testing::TestWithParam<Continued> {};

TEST_P(ContinuationLines, NeverTakeInAValueThatASaveAdds) {
    const Continued& row = GetParam();
    auto file = RegFile::Parse(kHeader + row.before);
    ASSERT_TRUE(file);
    file->Write(kKey, "resetTime", String("5"));
    EXPECT_EQ(file->Text(), kHeader + row.after);
    const auto reread = RegFile::Parse(file->Text());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->Read(kKey, "resetTime").value, String("5"));
    for (const Expected& expected : row.reads) {
        const RegLookup found = reread->Read(kKey, expected.name);
        EXPECT_EQ(found.state, expected.state) << expected.name;
        EXPECT_EQ(found.value, expected.value) << expected.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ContinuationLines,
    ::testing::Values(Continued{"LastValueAsksForAContinuation",
                                "\"note\"=hex:01,\\\n",
                                "\"resetTime\"=\"5\"\n\"note\"=hex:01,\\\n",
                                {{"note", RegLookup::State::Found, Bytes("\x01")}}},
                      Continued{"LastValueContinuedThenAsksAgain",
                                "\"a\"=\"x\"\n\"note\"=hex:01,\\\n  02,\\\n",
                                "\"a\"=\"x\"\n\"resetTime\"=\"5\"\n\"note\"=hex:01,\\\n  02,\\\n",
                                {{"a", RegLookup::State::Found, String("x")},
                                 {"note", RegLookup::State::Found, Bytes("\x01\x02")}}},
                      Continued{"ContinuedValueEndsProperly",
                                "\"note\"=hex:01,\\\n  02\n",
                                "\"note\"=hex:01,\\\n  02\n\"resetTime\"=\"5\"\n",
                                {{"note", RegLookup::State::Found, Bytes("\x01\x02")}}},
                      Continued{"ContinuationTakesInAComment",
                                "\"note\"=hex:01,\\\n; a comment\n",
                                "\"note\"=hex:01,\\\n; a comment\n\"resetTime\"=\"5\"\n",
                                {{"note", RegLookup::State::Unreadable, {}}}},
                      Continued{"TextValueEndingInABackslashDoesNotContinue",
                                "\"path\"=\"C:\\\\\"\n\"odd\"=\"unclosed\\\n",
                                "\"path\"=\"C:\\\\\"\n\"odd\"=\"unclosed\\\n\"resetTime\"=\"5\"\n",
                                {{"path", RegLookup::State::Found, String("C:\\")},
                                 {"odd", RegLookup::State::Unreadable, {}}}},
                      Continued{"ReplacedValueTakesItsContinuationsWithIt",
                                "\"resetTime\"=hex:01,\\\n  02\n\"b\"=\"y\"\n",
                                "\"resetTime\"=\"5\"\n\"b\"=\"y\"\n",
                                {{"b", RegLookup::State::Found, String("y")}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegFile, AKeyAddedAfterAValueThatAsksForAContinuationLeavesThatValueAlone) {
    auto file = RegFile::Parse("REGEDIT4\n\n[HKEY_CURRENT_USER\\Other]\n\"x\"=hex:0a,\\\n");
    ASSERT_TRUE(file);
    file->Write(kKey, "resetTime", String("5"));
    const auto reread = RegFile::Parse(file->Text());
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->Read("Other", "x").value, Bytes("\x0a"));
    EXPECT_EQ(reread->Read(kKey, "resetTime").value, String("5"));
}

// A value is read from the current user's keys only, by its name in any case, the last line
// that names it winning; a hexadecimal value may go on over several lines.
TEST(RegFile, ReadsTheLastLineOfANameInTheCurrentUsersKeysOnly) {
    const auto file = RegFile::Parse(kHeader + "\"a\"=\"1\"\n\"b\"=hex:01,\\\n  02\n\"A\"=\"2\"\n"
                                               "\n[HKEY_CURRENT_USER\\Other]\n@=\"d\"\n"
                                               "[HKEY_LOCAL_MACHINE\\Elsewhere]\n\"m\"=\"3\"\n"
                                               "[HKEY_CURRENT_USER\\Other]\n\"second\"=\"4\"\n");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Read(kKey, "a").value, String("2"));
    EXPECT_EQ(file->Read(kKey, "B").value, Bytes("\x01\x02"));
    EXPECT_EQ(file->Read("Other", "").value, String("d"));
    EXPECT_EQ(file->Read("Other", "second").value, String("4"));
    EXPECT_EQ(file->Read("Other", "m").state, RegLookup::State::Missing);
    EXPECT_FALSE(file->HasKey("Elsewhere"));
}

// regedit applies a key's sections in their order: a later value overrides an earlier one
// of the same name, and "=-" in a later section deletes it. A save changes the value that
// is read and adds a new one where no later line overrides it.
TEST(RegFile, AKeyInSeveralSectionsReadsAsRegeditAppliesThem) {
    const std::string second = "\n[HKEY_CURRENT_USER\\software\\quorvane\\timer]\n";
    auto file = RegFile::Parse(kHeader +
                               "\"resetTime\"=\"1\"\n\"itemIndex\"=dword:00000001\n"
                               "\"gone\"=\"x\"\n\"formTop\"=dword:00000005\n" +
                               second + "\"RESETTIME\"=\"2\"\n\"gone\"=-\n");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Read(kKey, "resetTime").value, String("2"));
    EXPECT_EQ(file->Read(kKey, "itemIndex").value, DwordValue(1));
    EXPECT_EQ(file->Read(kKey, "gone").state, RegLookup::State::Missing);
    file->Write(kKey, "resetTime", String("3"));
    file->Write(kKey, "formTop", DwordValue(7));
    file->Write(kKey, "formLeft", DwordValue(9));
    EXPECT_EQ(file->Text(), kHeader +
                                "\"resetTime\"=\"1\"\n\"itemIndex\"=dword:00000001\n"
                                "\"gone\"=\"x\"\n\"formTop\"=dword:00000007\n" +
                                second +
                                "\"resetTime\"=\"3\"\n\"gone\"=-\n\"formLeft\"=dword:00000009\n");
}

// A rewrite keeps the byte order mark and the line ends of the file's first line, for the
// lines it adds too, so that no file ends up with both kinds.
struct LineEnds {
    const char* name;
    std::string before;
    std::string after; // once "resetTime" = "5" and the key "Other" with "x" = "y" are written
};

void PrintTo(const LineEnds& row, std::ostream* out) {
    *out << row.name;
}

class Rewrites : public ::testing::TestWithParam<LineEnds> {};

TEST_P(Rewrites, KeepTheByteOrderMarkAndTheLineEnds) {
    auto file = RegFile::Parse(GetParam().before);
    ASSERT_TRUE(file);
    file->Write(kKey, "resetTime", String("5"));
    file->Write("Other", "x", String("y"));
    EXPECT_EQ(file->Text(), GetParam().after);
    EXPECT_EQ(RegFile::Parse(file->Text())->Text(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Of, Rewrites,
    ::testing::Values(
        LineEnds{"LineFeeds", "REGEDIT4\n",
                 "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Timer]\n\"resetTime\"=\"5\"\n"
                 "\n[HKEY_CURRENT_USER\\Other]\n\"x\"=\"y\"\n"},
        LineEnds{"CarriageReturnsAndLineFeeds", "REGEDIT4\r\n",
                 "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Timer]\r\n"
                 "\"resetTime\"=\"5\"\r\n\r\n[HKEY_CURRENT_USER\\Other]\r\n\"x\"=\"y\"\r\n"},
        LineEnds{"AByteOrderMarkAndCarriageReturns", "\xEF\xBB\xBFREGEDIT4\r\n; note\r\n",
                 "\xEF\xBB\xBFREGEDIT4\r\n; note\r\n\r\n"
                 "[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Timer]\r\n\"resetTime\"=\"5\"\r\n\r\n"
                 "[HKEY_CURRENT_USER\\Other]\r\n\"x\"=\"y\"\r\n"},
        LineEnds{"AByteOrderMarkAndLineFeeds", "\xEF\xBB\xBFREGEDIT4\n",
                 "\xEF\xBB\xBFREGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Timer]\n"
                 "\"resetTime\"=\"5\"\n\n[HKEY_CURRENT_USER\\Other]\n\"x\"=\"y\"\n"},
        LineEnds{
            "CarriageReturnsWithOneLineFeedAloneAndNoLastLineEnd",
            "REGEDIT4\r\n; note\n[HKEY_CURRENT_USER\\Other]\r\n\"z\"=\"1\"",
            "REGEDIT4\r\n; note\r\n[HKEY_CURRENT_USER\\Other]\r\n\"z\"=\"1\"\r\n\"x\"=\"y\"\r\n"
            "\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Timer]\r\n\"resetTime\"=\"5\"\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace timer

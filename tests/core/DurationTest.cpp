/*
 * Fixes how a typed duration becomes seconds. The text takes one of three forms, plain number,
 * colons or unit letters, and each has its own table for the same test. A bad text fails in one of
 * two ways that callers must tell apart: kRejected is returned, or EConvertError is raised when a
 * plain text is no integer.
 */
#include "Duration.h"
#include "Exceptions.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace timer {
namespace {

struct Parse {
    const char* text;
    std::int32_t seconds;
};

void PrintTo(const Parse& p, std::ostream* os) {
    *os << "'" << p.text << "'";
}

std::string ParseRowName(const testing::TestParamInfo<Parse>& info) {
    return RowName(info.param.text);
}

class ParseTimeGives : public testing::TestWithParam<Parse> {};

TEST_P(ParseTimeGives, TheSecondsOrRejection) {
    EXPECT_EQ(ParseTime(GetParam().text), GetParam().seconds);
}

// The limit is on length, not value: ten digits are refused even when they are all zeros. Signs,
// hexadecimal and leading blanks are accepted as in StrToInt.
INSTANTIATE_TEST_SUITE_P(PlainForm, ParseTimeGives,
                         testing::Values(Parse{"0", 0}, Parse{"150", 150},
                                         Parse{"123456789", 123456789},
                                         Parse{"1234567890", kRejected},
                                         Parse{"0000000000", kRejected}, Parse{"-5", -5},
                                         Parse{"$10", 16}, Parse{" 7", 7}),
                         ParseRowName);

// Parts may be empty or exceed 59: 1:75 is 60 + 75 = 135. A dot separates like a colon once there
// is a colon, so 1.5:30 is 3600 + 300 + 30 = 3930. Letters may not be mixed in.
INSTANTIATE_TEST_SUITE_P(
    ColonForm, ParseTimeGives,
    testing::Values(Parse{":", 0}, Parse{"::", 0}, Parse{":::", kRejected}, Parse{"2:30", 150},
                    Parse{"1:02:03", 3723}, Parse{"1:2:3", 3723}, Parse{"1:2:3:4", kRejected},
                    Parse{"1:75", 135}, Parse{"90:00", 5400}, Parse{":30", 30}, Parse{"5:", 300},
                    Parse{"1.5:30", 3930}, Parse{"1h:5", kRejected}, Parse{"1:30s", kRejected},
                    Parse{"277777:0:0", 999997200}, Parse{"277778:0:0", kRejected},
                    Parse{"999999999999:0", kRejected}, Parse{"0:0:99999999999", kRejected}),
    ParseRowName);

// Units come in any order but not twice. Other characters between digits are skipped, so 1 2s is
// 12. Digits after the last letter count as seconds only while the seconds are still zero: 0s7
// gives 7, but 2m5s7 stays 125.
INSTANTIATE_TEST_SUITE_P(
    LetterForm, ParseTimeGives,
    testing::Values(Parse{"h", 0}, Parse{"m5", 5}, Parse{"90s", 90}, Parse{"2m30", 150},
                    Parse{"1m30", 90}, Parse{"30s2m", 150}, Parse{"1h30m", 5400},
                    Parse{"1h2m3s", 3723}, Parse{"3s2m1h", 3723}, Parse{"1h1h", kRejected},
                    Parse{"1s1s", kRejected}, Parse{"90m", 5400}, Parse{"2m5s7", 125},
                    Parse{"0s7", 7}, Parse{"1 2s", 12}, Parse{"1H2s", 12}, Parse{"1.5s", 15},
                    Parse{"277777h", 999997200}, Parse{"277778h", kRejected},
                    Parse{"999999999s", 999999999}, Parse{"1000000000s", kRejected},
                    Parse{"99999999999s", kRejected}, Parse{"5s99999999999", 5},
                    Parse{"123456789s1", 123456789}, Parse{"99999999999", kRejected}),
    ParseRowName);

TEST(ParseTime, EmptyTextRaisesTheConversionError) {
    try {
        ParseTime("");
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'' is not a valid integer value");
    }
}

TEST(ParseTime, PlainTextThatIsNoIntegerRaises) {
    EXPECT_THROW(ParseTime("1.5"), EConvertError);
    EXPECT_THROW(ParseTime("abc"), EConvertError);
    EXPECT_THROW(ParseTime("5 "), EConvertError);
}

TEST(Digits, OnlyZeroToNineAreDigits) {
    for (int byte = 0; byte < 256; ++byte) {
        // Where char is signed, bytes from 128 up become negative here; they too must give no
        // digit and -1.
        const char c = static_cast<char>(byte);
        const bool digit = byte >= '0' && byte <= '9';
        EXPECT_EQ(IsDigit(c), digit) << byte;
        EXPECT_EQ(DigitValue(c), digit ? byte - '0' : -1) << byte;
    }
}

} // namespace
} // namespace timer

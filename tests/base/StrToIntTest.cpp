/*
 * Pins down which texts convert to a 32-bit integer and which raise EConvertError. Of the two
 * parameterised suites, one compares the value and the other the exact message, and both name
 * their cases after the text.
 */
#include "StrToInt.h"
#include "Exceptions.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace timer {
namespace {

struct Conversion {
    const char* text;
    std::int32_t value;
};

void PrintTo(const Conversion& c, std::ostream* os) {
    *os << "'" << c.text << "'";
}

class StrToIntAccepts : public testing::TestWithParam<Conversion> {};

TEST_P(StrToIntAccepts, GivesTheValue) {
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value);
}

// Hexadecimal digits fill the 32 bits as a pattern, so $FFFFFFFF is -1, while decimal text must
// lie in the signed range. The lowest value is written as a subtraction because the literal
// 2147483648 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Forms, StrToIntAccepts,
                         testing::Values(Conversion{"150", 150}, Conversion{"  42", 42},
                                         Conversion{"+7", 7}, Conversion{"-5", -5},
                                         Conversion{"007", 7}, Conversion{"$1F", 31},
                                         Conversion{"x10", 16}, Conversion{"X10", 16},
                                         Conversion{"0x1a", 26}, Conversion{"XFF", 255},
                                         Conversion{"-$10", -16}, Conversion{"$FFFFFFFF", -1},
                                         Conversion{"2147483647", 2147483647},
                                         Conversion{"-2147483648", -2147483647 - 1}),
                         [](const auto& info) { return RowName(info.param.text); });

class StrToIntRejects : public testing::TestWithParam<std::string> {};

TEST_P(StrToIntRejects, RaisesTheConversionError) {
    const std::string text = GetParam();
    try {
        StrToInt(text);
        FAIL() << "no error for '" << text << "'";
    } catch (const EConvertError& error) {
        EXPECT_EQ(std::string(error.what()), "'" + text + "' is not a valid integer value");
    }
}

// Blanks may lead but not trail, and a tab is no blank. A capital X works as a prefix by itself
// but not after a zero: X10 gives 16, 0X10 is refused.
INSTANTIATE_TEST_SUITE_P(Forms, StrToIntRejects,
                         testing::Values("", " ", "5 ", "+", "-", "$", "0x", "1.5", "12a", "--1",
                                         "$G", "2147483648", "-2147483649", "$100000000", "\t5",
                                         "0X10", "0XFF"),
                         [](const auto& info) { return RowName(info.param); });

} // namespace
} // namespace timer

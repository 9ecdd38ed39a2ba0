/*
 * Checks the display's two pure functions: the text for a number of seconds in each format row,
 * and the colours for that number. Both use tables of rows named after their seconds.
 */
#include "DisplayText.h"

#include <gtest/gtest.h>

#include <array>

namespace timer {
namespace {

// The position of a text in byFormat is the format row it is expected from, so the order of the
// texts matters.
struct Texts {
    std::uint32_t seconds;
    std::array<const char*, kFormatCount> byFormat;
};

void PrintTo(const Texts& t, std::ostream* os) {
    *os << t.seconds << " s";
}

class FormatTimeGives : public testing::TestWithParam<Texts> {};

TEST_P(FormatTimeGives, EachFormatsText) {
    for (int index = 0; index < kFormatCount; ++index) {
        EXPECT_EQ(FormatTime(GetParam().seconds, index), GetParam().byFormat[index])
            << "row " << index;
    }
}

// The rows sit on both sides of a minute and an hour. 3725 is 62 minutes and 5 seconds, or 1 hour,
// 2 minutes and 5 seconds. The leading unit is not padded and does not wrap, so the largest 32-bit
// count still prints in full, as 1193046 hours, 28 minutes and 15 seconds.
INSTANTIATE_TEST_SUITE_P(
    Seconds, FormatTimeGives,
    testing::Values(Texts{3725, {"3725", "3725s", "62:05", "62m05s", "1:02:05", "1h02m05s"}},
                    Texts{0, {"0", "0s", "0:00", "0m00s", "0:00:00", "0h00m00s"}},
                    Texts{59, {"59", "59s", "0:59", "0m59s", "0:00:59", "0h00m59s"}},
                    Texts{60, {"60", "60s", "1:00", "1m00s", "0:01:00", "0h01m00s"}},
                    Texts{61, {"61", "61s", "1:01", "1m01s", "0:01:01", "0h01m01s"}},
                    Texts{3599, {"3599", "3599s", "59:59", "59m59s", "0:59:59", "0h59m59s"}},
                    Texts{3600, {"3600", "3600s", "60:00", "60m00s", "1:00:00", "1h00m00s"}},
                    Texts{7200, {"7200", "7200s", "120:00", "120m00s", "2:00:00", "2h00m00s"}},
                    Texts{4294967295u,
                          {"4294967295", "4294967295s", "71582788:15", "71582788m15s",
                           "1193046:28:15", "1193046h28m15s"}}),
    [](const auto& info) { return std::to_string(info.param.seconds) + "_seconds"; });

// An index outside the table is no error: it falls back to the same text as the last row.
TEST(FormatTime, NoRowOrAnUnknownRowHasTheHoursShape) {
    EXPECT_EQ(FormatTime(3725, kNoFormat), "1h02m05s");
    EXPECT_EQ(FormatTime(3725, 9), "1h02m05s");
}

struct Colours {
    std::uint32_t seconds;
    DisplayColors colors;
};

void PrintTo(const Colours& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class ColorsForGives : public testing::TestWithParam<Colours> {};

TEST_P(ColorsForGives, BackgroundAndFont) {
    const DisplayColors colors = ColorsFor(GetParam().seconds);
    EXPECT_TRUE(colors == GetParam().colors) << GetParam().seconds;
}

// 11 is the last count with the normal colours. From 10 down the parity decides, red for even and
// maroon for odd.
INSTANTIATE_TEST_SUITE_P(Seconds, ColorsForGives,
                         testing::Values(Colours{4294967295u, {kBlack, kLime}},
                                         Colours{11, {kBlack, kLime}}, Colours{10, {kRed, kBlack}},
                                         Colours{9, {kMaroon, kBlack}}, Colours{2, {kRed, kBlack}},
                                         Colours{1, {kMaroon, kBlack}}, Colours{0, {kRed, kBlack}}),
                         [](const auto& info) {
                             return std::to_string(info.param.seconds) + "_seconds";
                         });

} // namespace
} // namespace timer

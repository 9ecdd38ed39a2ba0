/*
 * Turns a number of seconds into the display's text and colours, from its arguments alone.
 */
#include "DisplayText.h"

namespace timer {
namespace {

constexpr std::uint32_t kWarningSeconds = 10;

std::string TwoDigits(std::uint32_t value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

std::string FormatTime(std::uint32_t n, int formatIndex) {
    const std::string all = std::to_string(n);
    // Minutes and hours here are totals, not remainders: 3725 gives 62 minutes and 1 hour, so row
    // 2 shows "62:05" and row 4 "1:02:05".
    const std::string minutes = std::to_string(n / 60);
    const std::string hours = std::to_string(n / 3600);
    const std::string minuteOfHour = TwoDigits(n % 3600 / 60);
    const std::string secondOfMinute = TwoDigits(n % 60);
    switch (formatIndex) {
    case 0:
        return all;
    case 1:
        return all + "s";
    case 2:
        return minutes + ":" + secondOfMinute;
    case 3:
        return minutes + "m" + secondOfMinute + "s";
    case 4:
        return hours + ":" + minuteOfHour + ":" + secondOfMinute;
    // Takes row 5 and also kNoFormat, so a display without a selected row still has a text.
    default:
        return hours + "h" + minuteOfHour + "m" + secondOfMinute + "s";
    }
}

DisplayColors ColorsFor(std::uint32_t n) {
    if (n > kWarningSeconds) {
        return {kBlack, kLime};
    }
    // Ten itself is already red; the parity then changes the background with every second counted,
    // and zero, being even, is red.
    return {n % 2 == 1 ? kMaroon : kRed, kBlack};
}

} // namespace timer

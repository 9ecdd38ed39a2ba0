#pragma once

#include <cstdint>
#include <string_view>

namespace timer {

inline constexpr std::int32_t kRejected = -1;
inline constexpr std::int32_t kLongestDuration = 999'999'999;

bool IsDigit(char c);
int DigitValue(char c);

// Seconds for a duration text ("150", "2:30", "1h30m"), or kRejected when the text is
// outside the notation. The plain form goes through StrToInt and so may raise its
// EConvertError, or give a negative number.
std::int32_t ParseTime(std::string_view text);

// A text that ParseTime gives 0 or more seconds for; a negative plain number is none.
bool IsValidTime(std::string_view text);

} // namespace timer

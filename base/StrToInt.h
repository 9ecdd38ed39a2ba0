#pragma once

#include <cstdint>
#include <string_view>

namespace timer {

// Leading blanks, an optional sign, then decimal digits or hexadecimal digits after a
// '$', 'x', 'X' or '0x' prefix ("0X" is no prefix); anything else raises EConvertError
// "'<text>' is not a valid integer value". Hexadecimal takes any 32-bit pattern, so
// "$FFFFFFFF" is -1; decimal must fit a signed 32-bit integer.
std::int32_t StrToInt(std::string_view text);

} // namespace timer

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace timer {

// The value of a hexadecimal digit in either case, or nullopt for any other character.
constexpr std::optional<int> HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// The number that a text of digits of one base (up to 16) spells, all of it; nullopt when
// there are none, when any other character is among them, or when the number passes the
// limit.
constexpr std::optional<std::uint64_t> DigitsValue(std::string_view digits, unsigned base,
                                                   std::uint64_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const auto digit = HexDigitValue(c);
        if (!digit || static_cast<unsigned>(*digit) >= base) {
            return std::nullopt;
        }
        value = value * base + static_cast<unsigned>(*digit);
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

} // namespace timer

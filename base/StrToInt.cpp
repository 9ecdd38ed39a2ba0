/*
 * Reads text as a signed 32-bit integer: Convert strips blanks, sign and prefix and leaves the
 * digits to DigitsValue, and StrToInt turns its nullopt into the exception.
 */
#include "StrToInt.h"

#include "Digits.h"
#include "Exceptions.h"

#include <optional>

namespace timer {
namespace {

std::optional<std::int32_t> Convert(std::string_view text) {
    std::size_t at = text.find_first_not_of(' ');
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    text.remove_prefix(at);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    bool hex = false;
    if (text.starts_with("0x")) {
        hex = true;
        text.remove_prefix(2);
    } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        hex = true;
        text.remove_prefix(1);
    }
    if (hex) {
        const auto value = DigitsValue(text, 16, 0xFFFFFFFFu);
        if (!value) {
            return std::nullopt;
        }
        // The negation is unsigned, where it wraps: "-$1" gives 0xFFFFFFFF, which is -1.
        const auto bits = static_cast<std::uint32_t>(*value);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    // The negative range reaches one further, so "-2147483648" passes and "2147483648" does not.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    const auto value = DigitsValue(text, 10, limit);
    if (!value) {
        return std::nullopt;
    }
    // Widened to 64 bits before negating, because 2147483648 has no positive 32-bit form.
    return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(*value))
                    : static_cast<std::int32_t>(*value);
}

} // namespace

std::int32_t StrToInt(std::string_view text) {
    if (const auto value = Convert(text)) {
        return *value;
    }
    throw EConvertError(FormatPattern("'%s' is not a valid integer value", text));
}

} // namespace timer

#include "Duration.h"

#include "StrToInt.h"

#include <algorithm>
#include <array>
#include <utility>

namespace timer {
namespace {

// A field that reaches this is held there: any total including it is rejected anyway.
constexpr std::uint64_t kFieldCeiling = 1'000'000'000;
constexpr std::size_t kLongestPlainText = 9;

void AppendDigit(std::uint64_t& field, char digit) {
    field = std::min(field * 10 + static_cast<std::uint64_t>(DigitValue(digit)), kFieldCeiling);
}

bool HasUnitLetter(std::string_view text) {
    return text.find_first_of("hms") != std::string_view::npos;
}

std::int32_t FromTotal(std::uint64_t total) {
    return total > kLongestDuration ? kRejected : static_cast<std::int32_t>(total);
}

// "m:ss" or "h:mm:ss"; any non-digit separates fields, at most two separators.
std::int32_t ParseColonForm(std::string_view text) {
    if (HasUnitLetter(text)) {
        return kRejected;
    }
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::uint64_t current = 0;
    int separators = 0;
    for (const char c : text) {
        if (IsDigit(c)) {
            AppendDigit(current, c);
            continue;
        }
        if (++separators >= 3) {
            return kRejected;
        }
        first = std::exchange(second, std::exchange(current, 0));
    }
    return FromTotal(first * 3600 + second * 60 + current);
}

// "1h30m", "90s", "2m30": each unit letter at most once, in any order; other
// characters are skipped without ending the number being read.
std::int32_t ParseLetterForm(std::string_view text) {
    struct Unit {
        char letter;
        std::uint64_t seconds;
        std::uint64_t value = 0;
        int count = 0;
    };
    std::array<Unit, 3> units{{{'h', 3600}, {'m', 60}, {'s', 1}}};
    Unit& secondsUnit = units[2];
    std::uint64_t current = 0;
    for (const char c : text) {
        if (IsDigit(c)) {
            AppendDigit(current, c);
            continue;
        }
        const auto unit =
            std::find_if(units.begin(), units.end(), [c](const Unit& u) { return u.letter == c; });
        if (unit == units.end()) {
            continue;
        }
        if (++unit->count == 2) {
            return kRejected;
        }
        unit->value = std::exchange(current, 0);
    }
    // Digits left at the end are seconds, unless non-zero seconds were given already.
    if (secondsUnit.value == 0 && current > 0) {
        secondsUnit.value = current;
    }
    std::uint64_t total = 0;
    for (const Unit& unit : units) {
        total += unit.value * unit.seconds;
    }
    return FromTotal(total);
}

std::int32_t ParsePlainForm(std::string_view text) {
    if (text.size() > kLongestPlainText) {
        return kRejected;
    }
    return StrToInt(text);
}

} // namespace

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int DigitValue(char c) {
    return IsDigit(c) ? c - '0' : -1;
}

std::int32_t ParseTime(std::string_view text) {
    if (text.find(':') != std::string_view::npos) {
        return ParseColonForm(text);
    }
    if (HasUnitLetter(text)) {
        return ParseLetterForm(text);
    }
    return ParsePlainForm(text);
}

bool IsValidTime(std::string_view text) {
    return ParseTime(text) >= 0;
}

} // namespace timer

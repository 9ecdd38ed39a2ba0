#include "Duration.h"

#include "DurationReader.h"
#include "StrToInt.h"

#include <algorithm>
#include <utility>

namespace timer {
namespace {

// A field that reaches this is held there: any total including it is rejected anyway.
constexpr std::uint64_t kFieldCeiling = 1'000'000'000;
constexpr std::size_t kLongestPlainText = 9;
// "h:mm:ss"
constexpr int kMostSeparators = 2;

void AppendDigit(std::uint64_t& field, char digit) {
    field = std::min(field * 10 + static_cast<std::uint64_t>(DigitValue(digit)), kFieldCeiling);
}

bool IsUnitLetter(char c) {
    return c == 'h' || c == 'm' || c == 's';
}

std::int32_t FromTotal(std::uint64_t total) {
    return total > kLongestDuration ? kRejected : static_cast<std::int32_t>(total);
}

} // namespace

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int DigitValue(char c) {
    return IsDigit(c) ? c - '0' : -1;
}

void DurationReader::ColonForm::Add(char c) {
    if (separators > kMostSeparators) {
        return;
    }
    if (IsDigit(c)) {
        AppendDigit(current, c);
    } else if (++separators <= kMostSeparators) {
        first = std::exchange(second, std::exchange(current, 0));
    }
}

std::int32_t DurationReader::ColonForm::Seconds() const {
    return separators > kMostSeparators ? kRejected
                                        : FromTotal(first * 3600 + second * 60 + current);
}

void DurationReader::LetterForm::Add(char c) {
    if (repeated) {
        return;
    }
    if (IsDigit(c)) {
        AppendDigit(current, c);
        return;
    }
    Unit* unit = c == 'h' ? &hours : c == 'm' ? &minutes : c == 's' ? &seconds : nullptr;
    if (unit == nullptr) {
        return;
    }
    if (++unit->count == 2) {
        repeated = true;
        return;
    }
    unit->value = std::exchange(current, 0);
}

std::int32_t DurationReader::LetterForm::Seconds() const {
    if (repeated) {
        return kRejected;
    }
    // Digits left at the end are seconds, unless non-zero seconds were given already.
    const std::uint64_t lastSeconds = seconds.value == 0 && current > 0 ? current : seconds.value;
    return FromTotal(hours.value * 3600 + minutes.value * 60 + lastSeconds);
}

void DurationReader::Add(char c) {
    hasColon_ = hasColon_ || c == ':';
    hasUnitLetter_ = hasUnitLetter_ || IsUnitLetter(c);
    ++length_;
    if (plainStart_.size() <= kLongestPlainText) {
        plainStart_ += c;
    }
    // A form ruled out for good by a character of the other is not read further.
    if (!hasUnitLetter_) {
        colon_.Add(c);
    }
    if (!hasColon_) {
        letters_.Add(c);
    }
}

// The form is decided by the whole text: a colon anywhere makes it the colon form, which
// takes no unit letter; else a unit letter makes it the letter form; else it is plain.
std::int32_t DurationReader::Seconds() const {
    if (hasColon_) {
        return hasUnitLetter_ ? kRejected : colon_.Seconds();
    }
    if (hasUnitLetter_) {
        return letters_.Seconds();
    }
    return length_ > kLongestPlainText ? kRejected : StrToInt(plainStart_);
}

std::int32_t ParseTime(std::string_view text) {
    DurationReader reader;
    for (const char c : text) {
        reader.Add(c);
    }
    return reader.Seconds();
}

bool IsValidTime(std::string_view text) {
    return ParseTime(text) >= 0;
}

} // namespace timer

#include "TypedKey.h"

#include "Duration.h"
#include "DurationReader.h"
#include "KeyCharacters.h"

#include <string>

namespace timer {
namespace {

bool IsUnitOrSeparator(char c) {
    return c == ':' || c == 'h' || c == 'm' || c == 's';
}

// The rule for one key; validWithKey tells whether the text with the key appended is a valid
// duration, and is asked only for a key that could be part of one.
template <typename ValidWithKey> TypedKey Judge(char key, ValidWithKey validWithKey) {
    if (key == kBackspaceKey) {
        return TypedKey::Insert;
    }
    if (key == kEnterKey) {
        return TypedKey::EndEntry;
    }
    if (!IsDigit(key) && !IsUnitOrSeparator(key)) {
        return TypedKey::Swallow;
    }
    return validWithKey() ? TypedKey::Insert : TypedKey::Swallow;
}

} // namespace

TypedKey JudgeTypedKey(std::string_view text, char key) {
    return Judge(key, [&] { return IsValidTime(std::string(text) + key); });
}

// One reader takes the characters as they would be typed, so that each is judged against the
// text before it without reading that text again.
bool IsTypeableTime(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    DurationReader typed;
    for (const char key : text) {
        const auto validWithKey = [&] {
            typed.Add(key);
            return typed.Seconds() >= 0;
        };
        if (key == kBackspaceKey || Judge(key, validWithKey) != TypedKey::Insert) {
            return false;
        }
    }
    return true;
}

} // namespace timer

#include "TypedKey.h"

#include "Duration.h"
#include "KeyCharacters.h"

#include <string>

namespace timer {
namespace {

bool IsUnitOrSeparator(char c) {
    return c == ':' || c == 'h' || c == 'm' || c == 's';
}

} // namespace

TypedKey JudgeTypedKey(std::string_view text, char key) {
    if (key == kBackspaceKey) {
        return TypedKey::Insert;
    }
    if (key == kEnterKey) {
        return TypedKey::EndEntry;
    }
    if (!IsDigit(key) && !IsUnitOrSeparator(key)) {
        return TypedKey::Swallow;
    }
    return IsValidTime(std::string(text) + key) ? TypedKey::Insert : TypedKey::Swallow;
}

bool IsTypeableTime(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (std::size_t typed = 0; typed < text.size(); ++typed) {
        const char key = text[typed];
        if (key == kBackspaceKey || JudgeTypedKey(text.substr(0, typed), key) != TypedKey::Insert) {
            return false;
        }
    }
    return true;
}

} // namespace timer

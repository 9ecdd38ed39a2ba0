#include "TypedKey.h"

#include "Duration.h"

#include <string>

namespace timer {
namespace {

constexpr char kBackspace = 8;
constexpr char kEnter = 13;

bool IsUnitOrSeparator(char c) {
    return c == ':' || c == 'h' || c == 'm' || c == 's';
}

} // namespace

TypedKey JudgeTypedKey(std::string_view text, char key) {
    if (key == kBackspace) {
        return TypedKey::Insert;
    }
    if (key == kEnter) {
        return TypedKey::EndEntry;
    }
    if (!IsDigit(key) && !IsUnitOrSeparator(key)) {
        return TypedKey::Swallow;
    }
    return IsValidTime(std::string(text) + key) ? TypedKey::Insert : TypedKey::Swallow;
}

} // namespace timer

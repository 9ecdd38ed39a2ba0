#pragma once

#include <string_view>

namespace timer {

// What the time editor does with one character typed into it.
enum class TypedKey {
    Insert,   // the edit control inserts it where the caret is
    Swallow,  // it is dropped without a sound
    EndEntry, // Enter: dropped, and the entry ends with the focus on Start
};

// Backspace always goes in and Enter ends the entry. A digit, ':', 'h', 'm' or 's' goes in
// only when the field's whole text with it appended at the end is still a valid duration,
// wherever the caret is; testing a plain text may raise the conversion error. Anything else
// is swallowed.
TypedKey JudgeTypedKey(std::string_view text, char key);

} // namespace timer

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

// A duration the editor takes as it is: typed into the empty field one character after
// another, every character goes in by the rule above and none of them edits the text
// (Backspace) or ends the entry. The empty text is none.
bool IsTypeableTime(std::string_view text);

} // namespace timer

#pragma once

#include <functional>

class QLineEdit;

namespace timer {

// The edit control's key-press event: every character typed into the control reaches the
// handler first, one at a time and in order, as a single-byte character; setting it to the
// null character swallows it, changing it types another. Typed means a key (Backspace,
// Enter and Esc included, and keys with Alt, Meta or AltGr, emoji and other characters
// beyond one UTF-16 unit) or the text an input method commits (compose sequences, dead
// keys, IMEs). A character outside the single-byte range reaches the handler as 127.
// Pasted, dropped and restored (undo) text is not typed and comes in as it is; so do the
// control characters of Ctrl and Ctrl+Shift, which give the field's edit commands.
// An error raised by the handler goes to the error box and the character is not typed.
void OnKeyPress(QLineEdit& edit, std::function<void(char& key)> handler);

} // namespace timer

#pragma once

#include <QString>

#include <algorithm>

namespace timer {

// The part of a control's text a screen reader asks for: an end of -1, or past the text, is
// the text's end.
inline QString AccessibleTextRange(const QString& text, int startOffset, int endOffset) {
    if (endOffset < 0 || endOffset > text.size()) {
        endOffset = static_cast<int>(text.size());
    }
    startOffset = std::clamp(startOffset, 0, endOffset);
    return text.mid(startOffset, endOffset - startOffset);
}

} // namespace timer

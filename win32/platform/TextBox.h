#pragma once

#include <string>

namespace timer {

// A text laid out for a terminal (lines of their own length, columns lined up with blanks),
// shown in a box that keeps that layout: in a fixed-pitch font, each line as it is, the box as
// wide as the longest line and as tall as the lines (scrolling past the screen's work area),
// with an OK button. A message box would wrap the lines again in a proportional font. Returns
// once the box is closed.
void ShowTextBox(const std::wstring& text, const std::wstring& caption);

} // namespace timer

#pragma once

#include <functional>

namespace timer {

// Whether an assistive technology (a screen reader, a braille display) follows the program
// now: on the desktop's accessibility bus, one has said so.
bool AssistiveTechnologyActive();

// Tests answer the question themselves; an empty hook asks the desktop again.
void SetAssistiveTechnologyHook(std::function<bool()> hook);

} // namespace timer

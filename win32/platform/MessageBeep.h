#pragma once

#include <functional>

namespace timer {

// The system's alert sound for the given type (0: the default beep).
void MessageBeep(unsigned type);

// Tests listen to the beeps instead of the speakers; an empty hook restores the sound.
void SetMessageBeepHook(std::function<void(unsigned type)> hook);

} // namespace timer

#pragma once

#include <functional>

namespace timer {

// Plays the desktop's alert sound for the given type (0: the default beep) without
// waiting for it to finish.
void MessageBeep(unsigned type);

// Loads the sound library and connects to the sound server ahead of the first beep, so
// that a tick that beeps never waits for them. The program starts faster and smaller
// without them, so this waits until a beep may come.
void PrepareMessageBeep();

// Tests listen to the beeps instead of the speakers; an empty hook restores the sound.
void SetMessageBeepHook(std::function<void(unsigned type)> hook);

} // namespace timer

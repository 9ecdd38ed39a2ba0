#pragma once

namespace timer {

// Plays the desktop's alert sound (every type sounds the same: the bell) without
// waiting for it to finish.
void MessageBeep(unsigned type);

// Loads the sound library and connects to the sound server ahead of the first beep, so
// that a tick that beeps never waits for them. The program starts faster and smaller
// without them, so this waits until a beep may come.
void PrepareMessageBeep();

} // namespace timer

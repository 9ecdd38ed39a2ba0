#pragma once

namespace timer {

// Plays the desktop's alert sound (every type sounds the same: the bell), or the bell of the
// display or the terminal where that sound is not to be had. Never waits on the sound
// system: the sound is played by a worker thread, and a beep it cannot start at once (it is
// still waiting on a sound server that hangs) gives the bell instead.
void MessageBeep(unsigned type);

// Has the worker load the sound library and connect to the sound server ahead of the first
// beep, without waiting for it. The program starts faster and smaller without them, so this
// waits until a beep may come.
void PrepareMessageBeep();

} // namespace timer

#pragma once

namespace timer {

// SIGTERM, SIGINT and SIGHUP end the program the way closing its window does, so that the
// settings are saved on a logout or a kill too: an error box that is open closes first,
// then the window. Call it once the application object exists, before any window is made
// (making the main window loads the settings, which may show a box).
void EndOnTerminationSignals();

// True once one of those signals has come: the program is ending and nobody is there to
// answer a box.
bool TerminationRequested();

// The signal handlers alone: from now on each of those signals puts a byte into the
// descriptor returned, which does not block, and changes nothing else, errno included.
// -1 when they could not be installed.
int CatchTerminationSignals();

} // namespace timer

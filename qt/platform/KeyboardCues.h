#pragma once

class QCoreApplication;

namespace timer {

// Keyboard cues, as on other desktops: a window shows which control has the focus once a key
// has been pressed in it, and from then on. Before that the focus is not drawn, so a window
// used with the mouse alone stays as designed. Qt itself shows it only after Tab or an
// access letter moved the focus, not after Enter or a shortcut that moved it.
void ShowFocusOnceKeysAreUsed(QCoreApplication& application);

} // namespace timer

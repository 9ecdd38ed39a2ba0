#pragma once

class QWidget;

namespace timer {

// The window's action shortcuts also run while one of its lists has its popup open: the
// popup is a window of its own, which Qt's window shortcuts do not reach. The popup closes
// before the action runs, since an action may move the focus (Set opens the editor).
void RunShortcutsFromPopups(QWidget& window);

} // namespace timer

#pragma once

class QWidget;

namespace timer {

// A message box cannot be minimised. openbox offers it anyway: it puts a minimise button on
// every dialog, whatever the Motif hints ask, and minimising a dialog hides the window it
// belongs to with it. The window given here comes back as soon as it is minimised, and its
// main window with it; it lives as long as the window.
void RefuseMinimising(QWidget& window);

} // namespace timer

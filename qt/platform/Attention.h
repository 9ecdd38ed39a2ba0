#pragma once

#include <QWidget>

namespace timer {

// Asks the desktop to draw the user's eye to the window (the task bar's urgency, a
// flashing button) until the user comes back to it. Nothing happens to an active window.
void AskForAttention(QWidget& window);

} // namespace timer

#pragma once

#include <functional>

namespace timer {

// When the connection to the display breaks, Qt says so and ends the process at once:
// with exit() on X11, with _exit() on Wayland, from a thread of its own, so that neither
// the window's destruction nor exit handlers can be counted on. The task given runs then,
// once, on the GUI thread, before the process ends; Qt waits for it a few seconds at most.
// On X11 the loss is told by the state of Qt's X connection, on Wayland by Qt's words, which it
// hears in its link of the chain of Qt's messages (MessageChain.h). Call it once the application
// object exists.
void OnDisplayLoss(std::function<void()> task);

} // namespace timer

#pragma once

namespace timer {

// Qt looks into the user's runtime folder once while it starts (for a sandbox's marker
// file) and, when XDG_RUNTIME_DIR is not set, as in a root shell, warns on the terminal
// and uses a folder of its own. The program keeps nothing there, so that warning only
// worries the user: this drops it, and it alone, in its link of the chain of Qt's messages
// (MessageChain.h). Call before the application object is made.
void QuietenMissingRuntimeFolder();

} // namespace timer

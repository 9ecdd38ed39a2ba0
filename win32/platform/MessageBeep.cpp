/*
 * Hands the type to the Win32 function of the same name.
 */
#include "MessageBeep.h"

#include <windows.h>

namespace timer {

void MessageBeep(unsigned type) {
    ::MessageBeep(type);
}

} // namespace timer

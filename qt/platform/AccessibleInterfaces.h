#pragma once

namespace timer {

// Puts the program's accessible interfaces before Qt's: the program's windows are frames
// (Qt takes a plain widget for a filler inside something else), a drop-down list that
// cannot be typed into is known by its name with the row shown as its value, and an edit
// field's text is read when it gets the focus.
void InstallAccessibleInterfaces();

} // namespace timer

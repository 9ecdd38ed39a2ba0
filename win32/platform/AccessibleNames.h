#pragma once

#include <windows.h>

#include <functional>

namespace timer {

class TForm;

// Gives the form's lists and edit fields the names its description gives them, for screen
// readers. Windows names a label or a button by its text, but a list or an edit field by
// the label before it, and the form has no label beside them. The names are annotations
// (IAccPropServices), given once the window's first frame is drawn (the COM session and the
// libraries they need would hold it back) and taken back when the window goes. Where the
// system keeps none, the controls stay as Windows names them.
void NameControlsForAssistiveTechnology(TForm& form);

// Tests see the names given instead of the system; an empty hook gives them to the system.
void SetAccessibleNameHook(std::function<void(HWND control, const char* name)> hook);

} // namespace timer

#pragma once

#include "Countdown.h"
#include "Geometry.h"
#include "SettingsRows.h"

#include <string>

namespace timer {

// The window's controls as the form's logic and what it lends them (the countdown, the
// settings) use them, whatever draws them.
class FormView : public CountdownWindow, public SettingsWindow {
public:
    // The time editor lies over the display, in the display's font, with black text, and
    // takes the focus when it opens.
    virtual bool EditorOpen() const = 0;
    virtual void OpenEditor(const std::string& text) = 0;
    virtual std::string EditorText() const = 0;
    virtual void CloseEditor() = 0;
    virtual void FocusStartButton() = 0;

    // What the window keeps for the next run: its bounds in screen pixels, and its options.
    virtual Bounds BoundsToKeep() const = 0;
    virtual WindowOptions Options() const = 0;

protected:
    ~FormView() = default;
};

} // namespace timer

#pragma once

#include "DisplayText.h"
#include "Geometry.h"

#include <string>

namespace timer {

// What the form's logic needs of the window's controls, whatever draws them.
class FormView {
public:
    virtual int FormatRow() const = 0;
    virtual int FormatRowCount() const = 0;
    // Selects a row without raising the list's change event; -1 selects none.
    virtual void SelectFormatRow(int row) = 0;

    virtual void ShowDisplayCaption(const std::string& caption) = 0;
    virtual void ShowDisplayColors(const DisplayColors& colors) = 0;

    // Timer1's switch.
    virtual void EnableTicks(bool enabled) = 0;

    // The time editor lies over the display, in the display's font, with black text, and
    // takes the focus when it opens.
    virtual bool EditorOpen() const = 0;
    virtual void OpenEditor(const std::string& text) = 0;
    virtual std::string EditorText() const = 0;
    virtual void CloseEditor() = 0;
    virtual void FocusStartButton() = 0;

    // The bounds to keep for the next run, in screen pixels.
    virtual Bounds BoundsToKeep() const = 0;
    // A bound kept from an earlier run: the window starts with it.
    virtual void SetStartBound(Bound bound, int value) = 0;

protected:
    ~FormView() = default;
};

} // namespace timer

#pragma once

#include <windows.h>

namespace timer {

// A drop-down list (CBS_DROPDOWNLIST with owner-drawn rows) drawn whole at any size: its arrow
// button keeps the proportion it has to the field at the design's height, and the text stands
// in the middle of the field and of each row. The system's own drawing keeps the arrow as wide
// as a scroll bar and puts the text at the top of a tall field. Drawn with the visual style
// where the control has one.
//
// The font it is given is kept here and drawn with here, without the control's own handling:
// that measures the field again and moves the list, a window of its own, twice, for a font the
// control never draws with.
class TComboBox {
public:
    // designHeight: the control's height in the design, field and border.
    TComboBox(HWND combo, int designHeight);
    ~TComboBox();
    TComboBox(const TComboBox&) = delete;
    TComboBox& operator=(const TComboBox&) = delete;

    HWND Handle() const { return combo_; }

    // A row of the list or the field itself (ODS_COMBOBOXEDIT), as WM_DRAWITEM asks the
    // control's parent to draw it.
    void DrawItem(const DRAWITEMSTRUCT& item) const;

private:
    static LRESULT CALLBACK WindowProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint(HDC dc) const;
    // Inside the border: the field, and the button at its right.
    RECT Inside() const;
    RECT Button() const;
    int Scaled(int designPixels) const;
    void DrawArrow(HDC dc, const RECT& button, bool enabled) const;
    void DrawRow(HDC dc, RECT area, int row, bool selected, bool focused, bool fill) const;

    HWND combo_;
    WNDPROC original_;
    int designHeight_;
    HFONT font_ = nullptr;
};

} // namespace timer

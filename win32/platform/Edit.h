#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace timer {

// A one-line EDIT control with the events of an edit component: every typed character
// passes OnKeyPress first (setting the key to 0 swallows it), and OnExit runs when the
// focus moves to another control of the same window, or when the field is hidden while the
// focus is away with its window; switching to another program and back is not leaving.
// Keyboard focus by Tab or by program selects the whole text; a click places the caret.
// Enter and Esc reach OnKeyPress instead of the dialog keys. The field takes a text of any
// length.
class TEdit {
public:
    explicit TEdit(HWND edit);
    ~TEdit();
    TEdit(const TEdit&) = delete;
    TEdit& operator=(const TEdit&) = delete;

    HWND Handle() const { return edit_; }
    std::string Text() const;
    void SetText(const std::string& text);

    std::function<void(char& key)> OnKeyPress;
    std::function<void()> OnExit;

private:
    static LRESULT CALLBACK WindowProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT CallOriginal(UINT message, WPARAM wParam, LPARAM lParam);
    bool InOwnWindow(HWND other) const;
    void Leave();

    HWND edit_;
    WNDPROC original_;
    // The focus left with the window (another program, or the window minimised), and so
    // would come back here.
    bool awayWithWindow_ = false;
};

} // namespace timer

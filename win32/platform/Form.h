#pragma once

#include "Actions.h"
#include "ComboBox.h"
#include "FormRecords.h"
#include "WindowIcons.h"

#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace timer {

// The class and styles of a form's window.
inline constexpr const char* kFormWindowClass = "TimerForm";
inline constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// The base of the program's windows: a top-level window built from its form records, with
// its controls in tab order. Dialog keys work as in a dialog box (Tab, the arrow keys, an
// access letter with Alt, or alone while a button has the focus); the actions' shortcuts
// are checked before any control sees a key. Errors that escape a handler, here or in a
// derived window, are caught where the window procedure runs it.
class TForm {
public:
    // A control as the form made it from its record.
    struct Control {
        HWND handle;
        const form::ControlRecord* record;
    };

    // Where a control goes and the font it shows; for a list, the heights of its field and of
    // its rows.
    struct ControlPlace {
        Bounds bounds;
        HFONT font;
        int fieldHeight = 0;
        int rowHeight = 0;
    };
    // Where the window and each of its controls (in the order of their records) are made.
    struct Places {
        Bounds window; // with its frame, in screen pixels
        std::vector<ControlPlace> controls;
    };

    TForm() = default;
    virtual ~TForm();
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    HWND Handle() const { return handle_; }
    HWND ControlNamed(std::string_view name) const;
    const std::vector<Control>& Controls() const { return controls_; }
    // The window's design: caption, client size and font.
    const form::FormRecord& Design() const { return *design_; }

    // Shows the window; the first showing places it (see WatchFirstShow). SW_SHOWMAXIMIZED
    // and SW_SHOWMINNOACTIVE start it maximised or minimised.
    void Show(int showCommand);
    // Left, top, width and height of the window with its frame, in screen pixels; for a
    // maximised or minimised window, those it has when restored.
    RECT RestoredBounds() const;

    // The first visible, enabled control of the tab order, or the window itself when none is.
    HWND FirstTabStop() const;

    // Keys for the window's actions and dialog keys; true when the message was taken.
    bool PreTranslateMessage(MSG& message);

    // Runs before the window is first shown, with the show command.
    void WatchFirstShow(std::function<void(int showCommand)> watcher);
    // Runs once the first showing has been drawn and the thread is back at its messages: for
    // work the first frame does not show, which would otherwise hold it back.
    void WatchFirstFrame(std::function<void()> watcher);
    // The control painted before the rest of the window at the first showing: the one a user
    // looks at first.
    void PaintFirst(HWND control) { paintedFirst_ = control; }
    // Sees every message the window gets, before the window handles it.
    void WatchMessages(std::function<void(UINT message, WPARAM, LPARAM)> watcher);

    // Text colour, and background unless the control keeps its own.
    void SetControlColors(HWND control, COLORREF text, std::optional<COLORREF> background);

protected:
    // Makes the window, hidden, with the form's caption, and its controls, at the places and
    // with the fonts given: those of its first layout, so that making them again or moving
    // them costs nothing before the first showing. The first form made is the application's
    // main form.
    void CreateFromRecords(const form::FormRecord& form,
                           std::span<const form::ControlRecord> controls, const Places& places);
    void DestroyHandle();

    TActionList& Actions() { return actions_; }
    // The button of that name in the form description shows the action's caption and runs it
    // when clicked. Before the window is made, which makes the button with that caption.
    void BindButton(std::string_view name, TAction& action);

    // A derived window handles what it needs and leaves the rest to this.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT ColorControl(HWND control, HDC dc, UINT message, WPARAM wParam, LPARAM lParam);
    TAction* BoundAction(std::string_view name) const;
    void OnActivate(bool active);
    bool IsMainForm() const;

    struct Colors {
        COLORREF text;
        std::optional<COLORREF> background;
        HBRUSH brush = nullptr;
    };

    HWND handle_ = nullptr;
    // While the controls are being made: a list asks its rows' height as it is made.
    const Places* creating_ = nullptr;
    TWindowIcons icons_;
    const form::FormRecord* design_ = nullptr;
    std::vector<Control> controls_;
    std::vector<std::unique_ptr<TComboBox>> combos_;
    std::vector<std::pair<std::string_view, TAction*>> boundButtons_;
    std::map<HWND, TAction*> buttons_;
    std::map<HWND, Colors> colors_;
    TActionList actions_;
    bool shown_ = false;
    HWND lastFocus_ = nullptr;
    HWND paintedFirst_ = nullptr;
    std::vector<std::function<void(int)>> firstShowWatchers_;
    std::vector<std::function<void()>> firstFrameWatchers_;
    std::vector<std::function<void(UINT, WPARAM, LPARAM)>> messageWatchers_;
};

// A font of the given character height in pixels.
HFONT CreateFontOfHeight(const char* family, int pixelHeight, bool bold);

} // namespace timer

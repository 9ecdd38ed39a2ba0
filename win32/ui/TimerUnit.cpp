#include "TimerUnit.h"

#include "Dispatch.h"
#include "DisplayText.h"
#include "ElasticDesign.h"
#include "MessageBeep.h"
#include "TimerUnitForm.h"
#include "TypedKey.h"

#include <string_view>

namespace timer {
namespace {

COLORREF ToColorRef(const Rgb& rgb) {
    return RGB(rgb.r, rgb.g, rgb.b);
}

// An action the form description must have: a missing one stops the build.
consteval const form::ActionRecord& ActionRecord(std::string_view name) {
    for (const form::ActionRecord& action : form::kActions) {
        if (name == action.name) {
            return action;
        }
    }
    throw "no such action in TimerUnit.ui";
}

} // namespace

TForm1::TForm1() : Timer1(std::make_unique<TTimer>()) {
    CreateFromRecords(form::kForm, form::kControls);
    ElasticForm1 = std::make_unique<TElasticForm>(*this);
    ElasticForm1->SetDesignScreen(design::kScreen);
    ElasticForm1->SetDesignFormBounds(design::kFormBounds);

    Display = ControlNamed("Display");
    StartButton = ControlNamed("StartButton");
    Button2 = ControlNamed("Button2");
    Button3 = ControlNamed("Button3");
    FormatCombo = ControlNamed("FormatCombo");
    TimeEdit = std::make_unique<TEdit>(ControlNamed("TimeEdit"));

    const auto addAction = [this](const form::ActionRecord& record,
                                  void (TForm1::*handler)()) -> TAction& {
        TAction& action = Actions().Add(record.caption, record.shortcut);
        action.OnExecute = [this, handler] { (this->*handler)(); };
        return action;
    };
    BindButton(StartButton, addAction(ActionRecord("StartAction"), &TForm1::StartActionExecute));
    BindButton(Button2, addAction(ActionRecord("PauseAction"), &TForm1::PauseActionExecute));
    BindButton(Button3, addAction(ActionRecord("SetAction"), &TForm1::SetActionExecute));
    TimeEdit->OnKeyPress = [this](char& key) { TimeEditKeyPress(key); };
    TimeEdit->OnExit = [this] { TimeEditExit(); };

    Timer1->OnTimer = [this](std::uint64_t periods) { Timer1Timer(periods); };
    Dispatch([this] { Timer1->SetEnabled(true); });

    Dispatch([this] { FormCreate(); });
}

TForm1::~TForm1() {
    DestroyHandle();
    if (timeEditFont_ != nullptr) {
        ::DeleteObject(timeEditFont_);
    }
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == FormatCombo &&
        HIWORD(wParam) == CBN_SELCHANGE) {
        Dispatch([this] { FormatComboChange(); });
        return 0;
    }
    if (message == WM_DESTROY) {
        Dispatch([this] { FormDestroy(); });
    }
    return TForm::HandleMessage(message, wParam, lParam);
}

void TForm1::FormCreate() {
    InitTimer();
}

void TForm1::FormDestroy() {
    DoneTimer();
}

void TForm1::InitTimer() {
    FCountdown.Reset();
    LoadSettings(*this);
}

void TForm1::DoneTimer() {
    SaveSettings(*this);
}

void TForm1::Timer1Timer(std::uint64_t periods) {
    FCountdown.Tick(periods);
}

void TForm1::StartActionExecute() {
    FCountdown.Start();
}

void TForm1::PauseActionExecute() {
    FCountdown.Pause();
}

void TForm1::FormatComboChange() {
    FCountdown.ShowFormat();
}

void TForm1::SetActionExecute() {
    Timer1->SetEnabled(false);
    const HWND edit = TimeEdit->Handle();
    if (::IsWindowVisible(edit)) {
        return;
    }
    RECT display{};
    ::GetWindowRect(Display, &display);
    ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&display), 2);
    ::SetWindowPos(edit, nullptr, display.left, display.top, display.right - display.left,
                   display.bottom - display.top, SWP_NOZORDER | SWP_NOACTIVATE);
    TimeEdit->SetText(FCountdown.ResetTime());
    LOGFONTA font{};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(Display, WM_GETFONT, 0, 0)), sizeof font,
                 &font);
    const HFONT copy = ::CreateFontIndirectA(&font);
    ::SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(copy), FALSE);
    if (timeEditFont_ != nullptr) {
        ::DeleteObject(timeEditFont_);
    }
    timeEditFont_ = copy;
    SetControlColors(edit, RGB(0, 0, 0), std::nullopt);
    ::ShowWindow(edit, SW_SHOW);
    ::SetFocus(edit);
}

void TForm1::TimeEditKeyPress(char& key) {
    switch (JudgeTypedKey(TimeEdit->Text(), key)) {
    case TypedKey::Insert:
        break;
    case TypedKey::Swallow:
        key = 0;
        break;
    case TypedKey::EndEntry:
        key = 0;
        ::SetFocus(StartButton);
        break;
    }
}

void TForm1::TimeEditExit() {
    FCountdown.ApplyResetTime(TimeEdit->Text());
    ::ShowWindow(TimeEdit->Handle(), SW_HIDE);
}

int TForm1::FormatIndex() const {
    return static_cast<int>(::SendMessageA(FormatCombo, CB_GETCURSEL, 0, 0));
}

void TForm1::SetFormatIndex(int index) {
    const auto rows = static_cast<int>(::SendMessageA(FormatCombo, CB_GETCOUNT, 0, 0));
    ::SendMessageA(FormatCombo, CB_SETCURSEL, index >= 0 && index < rows ? index : -1, 0);
}

void TForm1::SetDisplayCaption(const std::string& caption) {
    ::SetWindowTextA(Display, caption.c_str());
}

void TForm1::SetDisplayColors(const DisplayColors& colors) {
    SetControlColors(Display, ToColorRef(colors.font), ToColorRef(colors.background));
}

void TForm1::SetTickEnabled(bool enabled) {
    Timer1->SetEnabled(enabled);
}

void TForm1::Beep() {
    MessageBeep(0);
}

// The alarm needs the user's attention; in front, the red panel and the beep have it.
void TForm1::ReachedZero() {
    if (::GetForegroundWindow() == Handle()) {
        return;
    }
    FLASHWINFO flash{};
    flash.cbSize = sizeof flash;
    flash.hwnd = Handle();
    flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
    ::FlashWindowEx(&flash);
}

std::string TForm1::ResetTime() const {
    return FCountdown.ResetTime();
}

void TForm1::SetResetTime(std::string text) {
    FCountdown.SetResetTime(std::move(text));
}

void TForm1::CountFromResetTime() {
    FCountdown.CountFromResetTime();
}

FormBounds TForm1::Bounds() const {
    const RECT outer = OuterBounds();
    return {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

void TForm1::SetStartBound(FormBound bound, int value) {
    ElasticForm1->SetSavedBound(bound, value);
}

} // namespace timer

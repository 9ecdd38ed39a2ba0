/*
 * Runs the countdown's window: button actions, edit events and timer periods arrive here and go on
 * to FLogic, which acts back on the window through the FormView overrides. The constructor binds
 * the actions, makes the window from the form records, looks up the control handles and only then
 * runs FormCreate, because the overrides need those handles. Whether the window is topmost, the
 * tick is on or the editor is open is asked of the window or the timer, with no flag kept here.
 * WM_DESTROY brings FormDestroy while the form's members still exist.
 */
#include "TimerUnit.h"

#include "AccessibleNames.h"
#include "DisplayText.h"
#include "ElasticDesign.h"
#include "MessageBeep.h"
#include "RunHandler.h"
#include "TimerUnitForm.h"
#include "Topmost.h"
#include "WindowText.h"

#include <string_view>

namespace timer {
namespace {

COLORREF ToColorRef(const Rgb& rgb) {
    return RGB(rgb.r, rgb.g, rgb.b);
}

class MessageBeeper final : public Beeper {
public:
    // Nothing to load ahead: the system plays its default sound by itself.
    void Prepare() override {}
    void Beep() override { MessageBeep(0); }
};

// An action the form description must have: a missing one stops the build.
consteval const form::ActionRecord& ActionRecord(std::string_view name) {
    for (const form::ActionRecord& action : form::kActions) {
        if (name == action.name) {
            return action;
        }
    }
    // A consteval call has to be a constant expression, and reaching a throw is not one, so a
    // misspelt name fails to compile instead of throwing at run time.
    throw "no such action in TimerUnit.ui";
}

// A button the form description must have: a missing one stops the build.
consteval std::string_view ButtonName(std::string_view name) {
    for (const form::ControlRecord& control : form::kControls) {
        // The kind is compared too, so a control of another kind with the same name does not pass
        // as a button.
        if (name == control.name && control.kind == form::ControlKind::Button) {
            return name;
        }
    }
    throw "no such button in TimerUnit.ui";
}

} // namespace

Beeper& TForm1::SystemBeeper() {
    // Made on the first call and kept until the program ends, so a form that takes it by default
    // can hold the reference.
    static MessageBeeper beeper;
    return beeper;
}

SleepInhibitor& TForm1::SystemSleep() {
    static TExecutionState sleep;
    return sleep;
}

// Members are built in the order the class declares them: FTaskbarFlash and FProgress come before
// FLogic, so both exist when it is handed them, and FLogic is destroyed first. Keep FLogic last.
TForm1::TForm1(Beeper& beeper, SleepInhibitor& sleep)
    : Timer1(std::make_unique<TTimer>()), FLogic(*this, {beeper, FTaskbarFlash, FProgress, sleep}) {
    ElasticForm1 = std::make_unique<TElasticForm>(*this);
    ElasticForm1->SetDesignScreen(design::kScreen);
    ElasticForm1->SetDesignFormBounds(design::kFormBounds);
    const auto addAction = [this](const form::ActionRecord& record,
                                  void (TForm1::*handler)()) -> TAction& {
        TAction& action = Actions().Add(record.caption, record.shortcut);
        action.OnExecute = [this, handler] { (this->*handler)(); };
        return action;
    };
    // Bound before the window is made, which makes the buttons with their actions' captions.
    BindButton(ButtonName("StartButton"),
               addAction(ActionRecord("StartAction"), &TForm1::StartActionExecute));
    BindButton(ButtonName("Button2"),
               addAction(ActionRecord("PauseAction"), &TForm1::PauseActionExecute));
    BindButton(ButtonName("Button3"),
               addAction(ActionRecord("SetAction"), &TForm1::SetActionExecute));
    // The bounds kept are read ahead of FormCreate's load, which takes them and reports what
    // is wrong: the window and its controls are made at their places, where moving them there
    // before the first showing would cost more than the second reading.
    CreateFromRecords(
        form::kForm, form::kControls,
        ElasticForm1->PlanFirstLayout(form::kForm, form::kControls, FLogic.StartBoundsKept()));
    // Needs the handle, so it cannot come before CreateFromRecords; the same holds for the control
    // lookups below.
    FTaskbarFlash.SetWindow(Handle());
    JoinTheShell();
    NameControlsForAssistiveTechnology(*this);

    Display = ControlNamed("Display");
    PaintFirst(Display);
    StartButton = ControlNamed("StartButton");
    Button2 = ControlNamed("Button2");
    Button3 = ControlNamed("Button3");
    FormatCombo = ControlNamed("FormatCombo");
    TimeEdit = std::make_unique<TEdit>(ControlNamed("TimeEdit"));

    TimeEdit->OnKeyPress = [this](char& key) { TimeEditKeyPress(key); };
    TimeEdit->OnExit = [this] { TimeEditExit(); };

    Timer1->OnTimer = [this](std::uint64_t periods) { Timer1Timer(periods); };
    // OnTimer is set first, so the timer never runs without its handler.
    RunHandler([this] { Timer1->SetEnabled(true); });

    // Last, because InitTimer may call back into the overrides, which use Display, FormatCombo,
    // TimeEdit and ElasticForm1.
    RunHandler([this] { FormCreate(); });
}

// The task-bar button's progress and the system menu's item.
void TForm1::JoinTheShell() {
    FProgress.SetWindow(Handle());
    FAlwaysOnTop.Insert(Handle(), "Always on &top");
    // Asked afresh each time, so the check mark stays right even if something other than this menu
    // item changed the window.
    FAlwaysOnTop.Checked = [this] { return IsTopmost(Handle()); };
    FAlwaysOnTop.OnClick = [this] { RunHandler([this] { AlwaysOnTopClick(); }); };
}

TForm1::~TForm1() {
    // Done here and not left to the base destructor: by then the HandleMessage override would no
    // longer be reached and FLogic would be gone. The font goes after the window whose edit
    // control uses it.
    DestroyHandle();
    if (timeEditFont_ != nullptr) {
        ::DeleteObject(timeEditFont_);
    }
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    FProgress.ButtonMessage(message);
    if (FAlwaysOnTop.HandleMessage(message, wParam, lParam)) {
        return 0;
    }
    // For a control's WM_COMMAND, lParam is its window and the high word of wParam its
    // notification. CB_SETCURSEL sends no CBN_SELCHANGE, so SetFormatIndex does not come back
    // through here.
    if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == FormatCombo &&
        HIWORD(wParam) == CBN_SELCHANGE) {
        RunHandler([this] { FormatComboChange(); });
        return 0;
    }
    // A parent gets WM_DESTROY before its children are destroyed, so the logic can still read the
    // controls. The message then goes on to TForm.
    if (message == WM_DESTROY) {
        RunHandler([this] { FormDestroy(); });
    }
    return TForm::HandleMessage(message, wParam, lParam);
}

void TForm1::FormCreate() {
    FLogic.InitTimer();
}

void TForm1::FormDestroy() {
    FLogic.DoneTimer();
}

void TForm1::Timer1Timer(std::uint64_t periods) {
    FLogic.Tick(periods);
}

void TForm1::StartActionExecute() {
    FLogic.Start();
}

void TForm1::PauseActionExecute() {
    FLogic.Pause();
}

void TForm1::SetActionExecute() {
    FLogic.Set();
}

void TForm1::FormatComboChange() {
    FLogic.ShowFormat();
}

void TForm1::TimeEditKeyPress(char& key) {
    FLogic.EditorKeyPress(key);
}

void TForm1::TimeEditExit() {
    FLogic.EditorExit();
}

void TForm1::AlwaysOnTopClick() {
    SetTopmost(Handle(), !IsTopmost(Handle()));
}

void TForm1::StartFrom(std::string duration) {
    RunHandler([&] { FLogic.StartFrom(std::move(duration)); });
}

int TForm1::FormatIndex() const {
    // CB_GETCURSEL gives -1 (CB_ERR) when nothing is selected, and callers get that as it is.
    return static_cast<int>(::SendMessageA(FormatCombo, CB_GETCURSEL, 0, 0));
}

void TForm1::SetFormatIndex(int index) {
    ::SendMessageA(FormatCombo, CB_SETCURSEL, index, 0);
}

void TForm1::SetDisplayCaption(const std::string& caption) {
    ChangeWindowText(Display, caption);
}

void TForm1::SetDisplayColors(const DisplayColors& colors) {
    SetControlColors(Display, ToColorRef(colors.font), ToColorRef(colors.background));
}

bool TForm1::TickEnabled() const {
    return Timer1->Enabled();
}

void TForm1::SetTickEnabled(bool enabled) {
    Timer1->SetEnabled(enabled);
}

void TForm1::SetStartBound(Bound bound, int value) {
    ElasticForm1->SetSavedBound(bound, value);
}

// Before the window is first shown: it appears above the others from the start.
void TForm1::SetOptions(const WindowOptions& options) {
    if (options.alwaysOnTop != IsTopmost(Handle())) {
        SetTopmost(Handle(), options.alwaysOnTop);
    }
}

bool TForm1::EditorOpen() const {
    // IsWindowVisible looks at the parents too, so the editor counts as open only while the form
    // itself is shown.
    return ::IsWindowVisible(TimeEdit->Handle()) != FALSE;
}

void TForm1::OpenEditor(const std::string& text) {
    const HWND edit = TimeEdit->Handle();
    // GetWindowRect answers in screen coordinates, but a child is placed in its parent's client
    // area, so both corners are mapped. With the client area starting at 280,150, a display from
    // 300,200 to 500,260 becomes 20,50 to 220,110, and the editor is put at 20,50, 200 wide and 60
    // high.
    RECT display{};
    ::GetWindowRect(Display, &display);
    ::MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&display), 2);
    ::SetWindowPos(edit, nullptr, display.left, display.top, display.right - display.left,
                   display.bottom - display.top, SWP_NOZORDER | SWP_NOACTIVATE);
    TimeEdit->SetText(text);
    LOGFONTA font{};
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(Display, WM_GETFONT, 0, 0)), sizeof font,
                 &font);
    // WM_SETFONT does not hand over ownership, so the form keeps the copy in timeEditFont_ and
    // frees it. The previous copy is deleted only once the editor has the new one, so the control
    // never draws with a deleted font.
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

std::string TForm1::EditorText() const {
    return TimeEdit->Text();
}

void TForm1::CloseEditor() {
    ::ShowWindow(TimeEdit->Handle(), SW_HIDE);
}

void TForm1::FocusStartButton() {
    ::SetFocus(StartButton);
}

Bounds TForm1::BoundsToKeep() const {
    // Edges become a position and a size: 100,80 to 420,280 is kept as 100, 80, 320, 200.
    const RECT outer = RestoredBounds();
    return {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

// As the system holds it: another program may have changed it since.
WindowOptions TForm1::Options() const {
    return {IsTopmost(Handle())};
}

} // namespace timer

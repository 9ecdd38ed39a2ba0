#pragma once

#include "Edit.h"
#include "ElasticForm.h"
#include "ExecutionState.h"
#include "Form.h"
#include "FormLogic.h"
#include "FormServices.h"
#include "FormView.h"
#include "SystemMenuItem.h"
#include "TaskbarFlash.h"
#include "TaskbarProgress.h"
#include "Timer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace timer {

// The timer's one window on Windows. Its controls come from TimerUnit.ui; what they do is
// the form's logic, which each handler calls.
class TForm1 : public TForm, private FormView {
public:
    // The system's alert sound and the thread's execution state, unless others are given;
    // they must outlive the form.
    explicit TForm1(Beeper& beeper = SystemBeeper(), SleepInhibitor& sleep = SystemSleep());
    ~TForm1() override;

    static Beeper& SystemBeeper();
    static SleepInhibitor& SystemSleep();

    std::unique_ptr<TTimer> Timer1;
    std::unique_ptr<TElasticForm> ElasticForm1;

    const Countdown& Engine() const { return FLogic.Engine(); }

    void FormCreate();
    void FormDestroy();
    void Timer1Timer(std::uint64_t periods);
    void StartActionExecute();
    void PauseActionExecute();
    void SetActionExecute();
    void FormatComboChange();
    void TimeEditKeyPress(char& key);
    void TimeEditExit();
    void AlwaysOnTopClick();

    // After FormCreate: counts the duration down as if it had been typed in the editor and
    // applied, and Start pressed.
    void StartFrom(std::string duration);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void JoinTheShell();
    int FormatIndex() const override;
    void SetFormatIndex(int index) override;
    void SetDisplayCaption(const std::string& caption) override;
    void SetDisplayColors(const DisplayColors& colors) override;
    bool TickEnabled() const override;
    void SetTickEnabled(bool enabled) override;
    void SetStartBound(Bound bound, int value) override;
    void SetOptions(const WindowOptions& options) override;
    bool EditorOpen() const override;
    void OpenEditor(const std::string& text) override;
    std::string EditorText() const override;
    void CloseEditor() override;
    void FocusStartButton() override;
    Bounds BoundsToKeep() const override;
    WindowOptions Options() const override;

    HWND Display = nullptr;
    HWND StartButton = nullptr;
    HWND Button2 = nullptr;
    HWND Button3 = nullptr;
    HWND FormatCombo = nullptr;
    std::unique_ptr<TEdit> TimeEdit;
    HFONT timeEditFont_ = nullptr;
    TTaskbarFlash FTaskbarFlash;
    TTaskbarProgress FProgress;
    TSystemMenuItem FAlwaysOnTop;
    FormLogic FLogic;
};

} // namespace timer

#pragma once

#include "AlarmNotice.h"
#include "Edit.h"
#include "ElasticForm.h"
#include "Form.h"
#include "FormLogic.h"
#include "FormServices.h"
#include "FormView.h"
#include "LauncherProgress.h"
#include "SleepInhibitor.h"
#include "StaysOnTop.h"
#include "Timer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ui {
class TForm1;
}

namespace timer {

// The timer's one window over Qt. Its controls are named children ("Display",
// "StartButton", ...), built from TimerUnit.ui; what they do is the form's logic, which
// each handler calls.
class TForm1 : public TForm, private FormView {
public:
    // The desktop's alert sound, unless another beeper is given; it must outlive the form.
    explicit TForm1(Beeper& beeper = SystemBeeper());
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    static Beeper& SystemBeeper();

    TTimer* Timer1;
    TElasticForm* ElasticForm1;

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

    // After FormCreate: counts the duration down as if it had been typed in the editor and
    // applied, and Start pressed.
    void StartFrom(std::string duration);

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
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

    std::unique_ptr<Ui::TForm1> ui;
    TEdit* TimeEdit;
    TAlarmNotice FAlarmNotice;
    TLauncherProgress FProgress;
    TSleepInhibitor FSleep;
    TStaysOnTop FStaysOnTop;
    FormLogic FLogic;
};

} // namespace timer

#pragma once

#include "Edit.h"
#include "ElasticForm.h"
#include "Form.h"
#include "FormLogic.h"
#include "FormServices.h"
#include "FormView.h"
#include "TaskbarFlash.h"
#include "Timer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace timer {

// The timer's one window on Windows. Its controls come from TimerUnit.ui; what they do is
// the form's logic, which each handler calls.
class TForm1 : public TForm, private FormView {
public:
    // The system's alert sound, unless another beeper is given; it must outlive the form.
    explicit TForm1(Beeper& beeper = SystemBeeper());
    ~TForm1() override;

    static Beeper& SystemBeeper();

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

    // After FormCreate: counts the duration down as if it had been typed in the editor and
    // applied, and Start pressed.
    void StartFrom(std::string duration);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int FormatRow() const override;
    int FormatRowCount() const override;
    void SelectFormatRow(int row) override;
    void ShowDisplayCaption(const std::string& caption) override;
    void ShowDisplayColors(const DisplayColors& colors) override;
    void EnableTicks(bool enabled) override;
    bool EditorOpen() const override;
    void OpenEditor(const std::string& text) override;
    std::string EditorText() const override;
    void CloseEditor() override;
    void FocusStartButton() override;
    Bounds BoundsToKeep() const override;
    void SetStartBound(Bound bound, int value) override;

    HWND Display = nullptr;
    HWND StartButton = nullptr;
    HWND Button2 = nullptr;
    HWND Button3 = nullptr;
    HWND FormatCombo = nullptr;
    std::unique_ptr<TEdit> TimeEdit;
    HFONT timeEditFont_ = nullptr;
    TTaskbarFlash FTaskbarFlash;
    FormLogic FLogic;
};

} // namespace timer

#pragma once

#include "AlarmNotice.h"
#include "Edit.h"
#include "ElasticForm.h"
#include "Form.h"
#include "FormLogic.h"
#include "FormServices.h"
#include "FormView.h"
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

    std::unique_ptr<Ui::TForm1> ui;
    TEdit* TimeEdit;
    TAlarmNotice FAlarmNotice;
    FormLogic FLogic;
};

} // namespace timer

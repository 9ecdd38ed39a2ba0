#pragma once

#include "AlarmNotice.h"
#include "Countdown.h"
#include "ElasticForm.h"
#include "Form.h"
#include "SaveAtExit.h"
#include "Settings.h"
#include "Timer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ui {
class TForm1;
}

namespace timer {

// The timer's one window. It owns the countdown and lends it the controls it needs, and
// lends the settings its reset time, format row and bounds; its handlers only wire the
// controls to the countdown. Its controls are named children ("Display", "StartButton",
// ...), built from TimerUnit.ui.
class TForm1 : public TForm, private CountdownSeam, private SettingsSeam {
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    TTimer* Timer1;
    TElasticForm* ElasticForm1;

    const Countdown& Engine() const { return FCountdown; }

    void FormCreate();
    void FormDestroy();
    void Timer1Timer(std::uint64_t periods);
    void StartActionExecute();
    void PauseActionExecute();
    void SetActionExecute();
    void FormatComboChange();
    void TimeEditKeyPress(char& key);
    void TimeEditExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitTimer();
    void DoneTimer();
    void OnTimeEditFocusOut(Qt::FocusReason reason);
    void KeepBoundsForExit();

    int FormatIndex() const override;
    void SetFormatIndex(int index) override;
    void SetDisplayCaption(const std::string& caption) override;
    void SetDisplayColors(const DisplayColors& colors) override;
    void SetTickEnabled(bool enabled) override;
    void Beep() override;
    void ReachedZero() override;

    std::string ResetTime() const override;
    void SetResetTime(std::string text) override;
    void CountFromResetTime() override;
    FormBounds Bounds() const override;
    void SetStartBound(FormBound bound, int value) override;

    std::unique_ptr<Ui::TForm1> ui;
    Countdown FCountdown{*this};
    std::optional<SaveAtExit> FSaveAtExit;
    TAlarmNotice FAlarmNotice;
};

} // namespace timer

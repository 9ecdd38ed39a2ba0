#pragma once

#include "Countdown.h"
#include "Edit.h"
#include "ElasticForm.h"
#include "Form.h"
#include "Settings.h"
#include "Timer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace timer {

// The timer's one window on Windows. It owns the countdown and lends it the controls it
// needs, and lends the settings its reset time, format row and bounds; its handlers only
// wire the controls to the countdown. Its controls come from TimerUnit.ui.
class TForm1 : public TForm, private CountdownSeam, private SettingsSeam {
public:
    TForm1();
    ~TForm1() override;

    std::unique_ptr<TTimer> Timer1;
    std::unique_ptr<TElasticForm> ElasticForm1;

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
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void InitTimer();
    void DoneTimer();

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

    HWND Display = nullptr;
    HWND StartButton = nullptr;
    HWND Button2 = nullptr;
    HWND Button3 = nullptr;
    HWND FormatCombo = nullptr;
    std::unique_ptr<TEdit> TimeEdit;
    HFONT timeEditFont_ = nullptr;
    Countdown FCountdown{*this};
};

} // namespace timer

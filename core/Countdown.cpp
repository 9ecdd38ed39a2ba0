#include "Countdown.h"

#include "Duration.h"

#include <algorithm>

namespace timer {

void Countdown::InitTimer() {
    FResetTime = "0";
    FSecondsLeft = 0;
    seam_.SetTickEnabled(false);
    SelectFormat(0);
}

void Countdown::ApplyResetTime(std::string text) {
    SetResetTime(std::move(text));
    CountFromResetTime();
}

void Countdown::CountFromResetTime() {
    const std::int32_t seconds = ParseTime(FResetTime);
    FSecondsLeft = seconds < 0 ? 0 : static_cast<std::uint32_t>(seconds);
    RefreshDisplay();
}

void Countdown::StartActionExecute() {
    if (FSecondsLeft != 0) {
        seam_.SetTickEnabled(true);
    }
}

void Countdown::PauseActionExecute() {
    seam_.SetTickEnabled(false);
}

void Countdown::Timer1Timer(std::uint64_t periods) {
    if (periods == 0) {
        return;
    }
    if (FSecondsLeft == 0) {
        seam_.Beep();
        return;
    }
    const std::uint64_t counted = std::min<std::uint64_t>(periods, FSecondsLeft);
    FSecondsLeft -= static_cast<std::uint32_t>(counted);
    RefreshDisplay();
    if (periods > counted) {
        seam_.Beep();
    }
}

std::string Countdown::FormatTime() const {
    return timer::FormatTime(FSecondsLeft, seam_.FormatIndex());
}

void Countdown::UpdateColors() {
    seam_.SetDisplayColors(ColorsFor(FSecondsLeft));
}

void Countdown::RefreshDisplay() {
    seam_.SetDisplayCaption(FormatTime());
    UpdateColors();
}

void Countdown::FormatComboChange() {
    seam_.SetDisplayCaption(FormatTime());
}

} // namespace timer

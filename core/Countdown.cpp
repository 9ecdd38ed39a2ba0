#include "Countdown.h"

#include "Duration.h"

#include <algorithm>

namespace timer {

void Countdown::Reset() {
    FResetTime = "0";
    FSecondsLeft = 0;
    seam_.SetTickEnabled(false);
    seam_.SetFormatIndex(0);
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

void Countdown::Start() {
    if (FSecondsLeft != 0) {
        seam_.SetTickEnabled(true);
    }
}

void Countdown::Pause() {
    seam_.SetTickEnabled(false);
}

void Countdown::Tick(std::uint64_t periods) {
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
    if (FSecondsLeft == 0) {
        seam_.ReachedZero();
    }
    if (periods > counted) {
        seam_.Beep();
    }
}

void Countdown::ShowFormat() {
    seam_.SetDisplayCaption(DisplayText());
}

std::string Countdown::DisplayText() const {
    return FormatTime(FSecondsLeft, seam_.FormatIndex());
}

// The caption first, then the colours, as every redraw of the display does.
void Countdown::RefreshDisplay() {
    seam_.SetDisplayCaption(DisplayText());
    seam_.SetDisplayColors(ColorsFor(FSecondsLeft));
}

} // namespace timer

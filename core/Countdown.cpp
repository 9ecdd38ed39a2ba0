/*
 * Keeps the seconds left and drives the window's display, tick source and beeps from them.
 * Applying a reset time parses it into seconds, Start enables the ticks, and each Tick takes the
 * due periods off. Reaching zero does not stop the ticks: they go on beeping until Pause or Reset.
 */
#include "Countdown.h"

#include "Duration.h"

#include <algorithm>

namespace timer {

void Countdown::Reset() {
    FResetTime = "0";
    FSecondsLeft = 0;
    window_.SetTickEnabled(false);
    SelectFormat(0);
}

void Countdown::ApplyResetTime(std::string text) {
    SetResetTime(std::move(text));
    CountFromResetTime();
}

void Countdown::CountFromResetTime() {
    // Parsing comes before any assignment, so a conversion error leaves the seconds and the
    // display as they were.
    const std::int32_t seconds = ParseTime(FResetTime);
    FSecondsLeft = seconds < 0 ? 0 : static_cast<std::uint32_t>(seconds);
    RefreshDisplay();
}

void Countdown::SelectFormat(int index) {
    window_.SetFormatIndex(index >= 0 && index < kFormatCount ? index : kNoFormat);
}

void Countdown::Start() {
    if (FSecondsLeft != 0) {
        window_.SetTickEnabled(true);
        beeper_.Prepare();
    }
}

void Countdown::Pause() {
    window_.SetTickEnabled(false);
}

bool Countdown::Tick(std::uint64_t periods) {
    if (periods == 0) {
        return false;
    }
    if (FSecondsLeft == 0) {
        beeper_.Beep();
        return false;
    }
    // Capped so that the unsigned count cannot wrap: 5 periods with 3 left count 3, beep once for
    // the rest and return true; exactly 3 reach zero silently, and the next tick beeps.
    const std::uint64_t counted = std::min<std::uint64_t>(periods, FSecondsLeft);
    FSecondsLeft -= static_cast<std::uint32_t>(counted);
    RefreshDisplay();
    if (periods > counted) {
        beeper_.Beep();
    }
    return FSecondsLeft == 0;
}

void Countdown::ShowFormat() {
    window_.SetDisplayCaption(DisplayText());
}

std::string Countdown::DisplayText() const {
    return FormatTime(FSecondsLeft, window_.FormatIndex());
}

// The caption first, then the colours, as every redraw of the display does.
void Countdown::RefreshDisplay() {
    window_.SetDisplayCaption(DisplayText());
    window_.SetDisplayColors(ColorsFor(FSecondsLeft));
}

} // namespace timer

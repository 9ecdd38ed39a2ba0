#pragma once

#include "Beeper.h"
#include "DisplayText.h"

#include <cstdint>
#include <string>

namespace timer {

// What the countdown needs of its window: the format list's row, the display's caption
// and colours, and the tick source's switch.
class CountdownWindow {
public:
    virtual int FormatIndex() const = 0;
    // Selects a row without raising the list's change event; -1 selects none.
    virtual void SetFormatIndex(int index) = 0;
    virtual void SetDisplayCaption(const std::string& caption) = 0;
    virtual void SetDisplayColors(const DisplayColors& colors) = 0;
    virtual bool TickEnabled() const = 0;
    virtual void SetTickEnabled(bool enabled) = 0;

protected:
    ~CountdownWindow() = default;
};

// The countdown: it runs exactly while the window's tick source is enabled.
class Countdown {
public:
    Countdown(CountdownWindow& window, Beeper& beeper) : window_(window), beeper_(beeper) {}

    const std::string& ResetTime() const { return FResetTime; }
    std::uint32_t SecondsLeft() const { return FSecondsLeft; }
    bool Running() const { return window_.TickEnabled(); }

    // Reset time "0", no seconds, stopped, format row 0; the display is left as it is.
    void Reset();

    // Takes a new reset time as text and counts from it (see CountFromResetTime).
    void ApplyResetTime(std::string text);
    void SetResetTime(std::string text) { FResetTime = std::move(text); }
    // The seconds become those of the reset time and the display is refreshed. A text the
    // notation rejects, or a negative plain number, counts as no time at all: 0 seconds.
    // A plain text that is no integer raises EConvertError and changes nothing.
    void CountFromResetTime();

    // A row that the format list does not have selects none.
    void SelectFormat(int index);

    // Runs the tick source, unless there is nothing left to count.
    void Start();
    void Pause();
    // One call per wake-up of the tick source, with the number of periods that fell due
    // (more than one after a stall or a sleep): the count catches up, and however many
    // periods passed at zero, a catch-up beeps once. True when these periods brought the
    // count to zero.
    bool Tick(std::uint64_t periods = 1);

    // A new format shows at once; the colours stay as they are.
    void ShowFormat();

private:
    std::string DisplayText() const;
    void RefreshDisplay();

    CountdownWindow& window_;
    Beeper& beeper_;
    std::string FResetTime = "0";
    std::uint32_t FSecondsLeft = 0;
};

} // namespace timer

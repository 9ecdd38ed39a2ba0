#pragma once

#include "DisplayText.h"

#include <cstdint>
#include <string>

namespace timer {

// What the countdown needs of its window: the format list's row, the display's caption
// and colours, the tick source's switch and the beep.
class CountdownSeam {
public:
    virtual int FormatIndex() const = 0;
    // Selects a row without raising the list's change event; a row that does not exist
    // leaves none selected.
    virtual void SetFormatIndex(int index) = 0;
    virtual void SetDisplayCaption(const std::string& caption) = 0;
    virtual void SetDisplayColors(const DisplayColors& colors) = 0;
    virtual void SetTickEnabled(bool enabled) = 0;
    virtual void Beep() = 0;
    // A tick has just brought the count to zero: the alarm begins with the next one.
    virtual void ReachedZero() = 0;

protected:
    ~CountdownSeam() = default;
};

// The countdown: it runs exactly while the seam's tick source is enabled.
class Countdown {
public:
    explicit Countdown(CountdownSeam& seam) : seam_(seam) {}

    const std::string& ResetTime() const { return FResetTime; }
    std::uint32_t SecondsLeft() const { return FSecondsLeft; }

    // Reset time "0", no seconds, stopped, format row 0; the display is left as it is.
    void Reset();

    // Takes a new reset time as text and counts from it (see CountFromResetTime).
    void ApplyResetTime(std::string text);
    void SetResetTime(std::string text) { FResetTime = std::move(text); }
    // The seconds become those of the reset time and the display is refreshed. A text the
    // notation rejects, or a negative plain number, counts as no time at all: 0 seconds.
    // A plain text that is no integer raises EConvertError and changes nothing.
    void CountFromResetTime();

    // Runs the tick source, unless there is nothing left to count.
    void Start();
    void Pause();
    // One call per wake-up of the tick source, with the number of periods that fell due
    // (more than one after a stall or a sleep): the count catches up, and however many
    // periods passed at zero, a catch-up beeps once.
    void Tick(std::uint64_t periods = 1);

    // A new format shows at once; the colours stay as they are.
    void ShowFormat();

private:
    std::string DisplayText() const;
    void RefreshDisplay();

    CountdownSeam& seam_;
    std::string FResetTime = "0";
    std::uint32_t FSecondsLeft = 0;
};

} // namespace timer

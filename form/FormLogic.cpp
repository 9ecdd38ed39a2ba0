/*
 * Joins the window's events to the countdown, the alarm, the desktop status and the stored
 * settings. Each event first changes the countdown, then tells the desktop the result, and a
 * change to the reset time or format also renews the settings kept for exit. InitTimer loads the
 * settings and DoneTimer saves them, in the given store or, without one, through the overloads
 * that take none.
 */
#include "FormLogic.h"

#include "TypedKey.h"

namespace timer {

FormLogic::FormLogic(FormView& view, FormServices services, RegistryStore* store)
    : view_(view), services_(services), store_(store), FCountdown(view, services.beeper),
      status_(services.progress, services.sleep) {}

SettingsValues FormLogic::Settings() const {
    // The reset time is kept, not the seconds left, so ticks, Start and Pause have no need of
    // KeepForExit.
    return {FCountdown.ResetTime(), view_.FormatIndex(), view_.BoundsToKeep(), view_.Options()};
}

std::vector<StartBound> FormLogic::StartBoundsKept() const {
    return store_ != nullptr ? PeekStartBounds(*store_) : PeekStartBounds();
}

void FormLogic::InitTimer() {
    FCountdown.Reset();
    Load();
    // Comes after Load, so that the total is taken from the seconds the loaded settings leave.
    status_.Applied(FCountdown.SecondsLeft());
}

// Sleep is let go first: a save that fails must not keep the machine awake.
void FormLogic::DoneTimer() {
    status_.Close();
    saveAtExit_.reset();
    Save();
}

void FormLogic::ArmSaveAtExit() {
    if (!saveAtExit_) {
        saveAtExit_.emplace(store_);
    }
    KeepForExit();
}

void FormLogic::KeepForExit() {
    if (saveAtExit_) {
        saveAtExit_->Keep(Settings());
    }
}

void FormLogic::Tick(std::uint64_t periods) {
    // Read before the tick changes it: Ticked needs both counts to tell the periods counted from
    // those spent ringing.
    const std::uint32_t before = FCountdown.SecondsLeft();
    // True only for the tick that reaches zero, so the alarm is told once per count while later
    // ticks just beep.
    if (FCountdown.Tick(periods)) {
        services_.alarm.ReachedZero(FCountdown.ResetTime());
    }
    status_.Ticked(periods, before, FCountdown.SecondsLeft());
    TellDesktop();
}

void FormLogic::Start() {
    FCountdown.Start();
    TellDesktop();
}

void FormLogic::Pause() {
    FCountdown.Pause();
    services_.alarm.Stopped();
    TellDesktop();
}

void FormLogic::Set() {
    FCountdown.Pause();
    services_.alarm.Stopped();
    TellDesktop();
    // An editor already open keeps what has been typed; opening it again would start from the old
    // reset time.
    if (view_.EditorOpen()) {
        return;
    }
    view_.OpenEditor(FCountdown.ResetTime());
}

void FormLogic::ShowFormat() {
    FCountdown.ShowFormat();
    KeepForExit();
}

void FormLogic::EditorKeyPress(char& key) {
    switch (JudgeTypedKey(view_.EditorText(), key)) {
    case TypedKey::Insert:
        break;
    case TypedKey::Swallow:
        // The key is passed by reference, and 0 tells the caller that no character is left to
        // insert.
        key = 0;
        break;
    case TypedKey::EndEntry:
        key = 0;
        view_.FocusStartButton();
        break;
    }
}

void FormLogic::EditorExit() {
    // Applied before closing, so a text that raises the conversion error leaves the editor open.
    ApplyResetTime(view_.EditorText());
    view_.CloseEditor();
}

void FormLogic::StartFrom(std::string duration) {
    ApplyResetTime(std::move(duration));
    Start();
}

void FormLogic::ApplyResetTime(std::string text) {
    FCountdown.ApplyResetTime(std::move(text));
    // The total becomes the full new time, so progress starts again from nothing done; it has to
    // be set before the desktop is told.
    status_.Applied(FCountdown.SecondsLeft());
    TellDesktop();
    KeepForExit();
}

void FormLogic::TellDesktop() {
    status_.Tell(FCountdown.Running(), FCountdown.SecondsLeft());
}

void FormLogic::Load() {
    if (store_ != nullptr) {
        LoadSettings({FCountdown, view_}, *store_);
    } else {
        LoadSettings({FCountdown, view_});
    }
}

void FormLogic::Save() const {
    if (store_ != nullptr) {
        SaveSettings(Settings(), *store_);
    } else {
        SaveSettings(Settings());
    }
}

} // namespace timer

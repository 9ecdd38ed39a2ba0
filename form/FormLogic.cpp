#include "FormLogic.h"

#include "TypedKey.h"

namespace timer {

FormLogic::FormLogic(FormView& view, FormServices services, RegistryStore* store)
    : view_(view), services_(services), store_(store) {}

SettingsValues FormLogic::Settings() const {
    return {FCountdown.ResetTime(), view_.FormatRow(), view_.BoundsToKeep()};
}

void FormLogic::InitTimer() {
    FCountdown.Reset();
    Load();
}

void FormLogic::DoneTimer() {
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
    FCountdown.Tick(periods);
}

void FormLogic::Start() {
    FCountdown.Start();
}

void FormLogic::Pause() {
    FCountdown.Pause();
    services_.alarm.Stopped();
}

void FormLogic::Set() {
    view_.EnableTicks(false);
    services_.alarm.Stopped();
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
        key = 0;
        break;
    case TypedKey::EndEntry:
        key = 0;
        view_.FocusStartButton();
        break;
    }
}

void FormLogic::EditorExit() {
    ApplyResetTime(view_.EditorText());
    view_.CloseEditor();
}

void FormLogic::StartFrom(std::string duration) {
    ApplyResetTime(std::move(duration));
    Start();
}

void FormLogic::ApplyResetTime(std::string text) {
    FCountdown.ApplyResetTime(std::move(text));
    KeepForExit();
}

int FormLogic::FormatIndex() const {
    return view_.FormatRow();
}

void FormLogic::SetFormatIndex(int index) {
    view_.SelectFormatRow(index >= 0 && index < view_.FormatRowCount() ? index : -1);
}

void FormLogic::SetDisplayCaption(const std::string& caption) {
    view_.ShowDisplayCaption(caption);
}

void FormLogic::SetDisplayColors(const DisplayColors& colors) {
    view_.ShowDisplayColors(colors);
}

void FormLogic::SetTickEnabled(bool enabled) {
    view_.EnableTicks(enabled);
    if (enabled) {
        services_.beeper.Prepare();
    }
}

void FormLogic::Beep() {
    services_.beeper.Beep();
}

void FormLogic::ReachedZero() {
    services_.alarm.ReachedZero(FCountdown.ResetTime());
}

void FormLogic::SetResetTime(std::string text) {
    FCountdown.SetResetTime(std::move(text));
}

void FormLogic::CountFromResetTime() {
    FCountdown.CountFromResetTime();
}

void FormLogic::SetStartBound(FormBound bound, int value) {
    view_.SetStartBound(bound, value);
}

void FormLogic::Load() {
    if (store_ != nullptr) {
        LoadSettings(*this, *store_);
    } else {
        LoadSettings(*this);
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

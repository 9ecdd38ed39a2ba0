#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace timer {

// A key with its modifiers, as an accelerator table holds it (FVIRTKEY with FCONTROL,
// FALT, FSHIFT).
struct ShortCut {
    BYTE modifiers = 0;
    WORD key = 0;
    friend bool operator==(const ShortCut&, const ShortCut&) = default;
};

// "Ctrl+S", "Alt+Shift+F5", "Ctrl+Return": nullopt for an empty or unknown text.
std::optional<ShortCut> ParseShortCut(std::string_view text);

// A command the user gives by its shortcut or by a button bound to it; its handler runs
// through the platform's dispatch.
class TAction {
public:
    TAction(std::string caption, std::optional<ShortCut> shortcut, WORD command)
        : caption_(std::move(caption)), shortcut_(shortcut), command_(command) {}

    const std::string& Caption() const { return caption_; }
    const std::optional<ShortCut>& Shortcut() const { return shortcut_; }
    // The WM_COMMAND identifier its shortcut sends.
    WORD Command() const { return command_; }

    void Execute();
    std::function<void()> OnExecute;

private:
    std::string caption_;
    std::optional<ShortCut> shortcut_;
    WORD command_;
};

// The window's actions and the accelerator table made from their shortcuts, which the
// message loop checks every key press against before the focused control sees it.
class TActionList {
public:
    TActionList() = default;
    ~TActionList();
    TActionList(const TActionList&) = delete;
    TActionList& operator=(const TActionList&) = delete;

    TAction& Add(std::string caption, std::string_view shortcut);
    TAction* ForCommand(WORD command) const;
    HACCEL Accelerators();

private:
    std::vector<std::unique_ptr<TAction>> actions_;
    HACCEL accelerators_ = nullptr;
};

} // namespace timer

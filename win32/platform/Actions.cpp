/*
 * Turns shortcut texts into accelerator entries and ties each to an action by a command number.
 * Adding an action drops the built table, and the next request for it builds a new one from the
 * actions that have a shortcut. A command number leads back to its action, whose handler runs
 * through RunHandler.
 */
#include "Actions.h"

#include "RunHandler.h"

#include <utility>

namespace timer {
namespace {

// The first command number: clear of IDOK and IDCANCEL, which dialog keys send.
constexpr WORD kFirstCommand = 100;

std::optional<WORD> KeyNamed(std::string_view name) {
    if (name.size() == 1) {
        const char c = name.front();
        // The virtual-key codes of capital letters and digits are their ASCII codes, so a small
        // letter is raised to its capital first.
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            return static_cast<WORD>(c);
        }
        if (c >= 'a' && c <= 'z') {
            return static_cast<WORD>(c - 'a' + 'A');
        }
        return std::nullopt;
    }
    if (name.size() >= 2 && name.size() <= 3 && name.front() == 'F') {
        int number = 0;
        for (const char digit : name.substr(1)) {
            if (digit < '0' || digit > '9') {
                return std::nullopt;
            }
            number = number * 10 + (digit - '0');
        }
        if (number >= 1 && number <= 24) {
            // F5 gives VK_F1 + 4, which is VK_F5; F0 and F25 fail the range check above.
            return static_cast<WORD>(VK_F1 + number - 1);
        }
        return std::nullopt;
    }
    static constexpr std::pair<std::string_view, WORD> kNamed[] = {
        {"Return", VK_RETURN}, {"Enter", VK_RETURN},  {"Esc", VK_ESCAPE}, {"Escape", VK_ESCAPE},
        {"Space", VK_SPACE},   {"Tab", VK_TAB},       {"Del", VK_DELETE}, {"Delete", VK_DELETE},
        {"Ins", VK_INSERT},    {"Insert", VK_INSERT}, {"Home", VK_HOME},  {"End", VK_END},
        {"Left", VK_LEFT},     {"Right", VK_RIGHT},   {"Up", VK_UP},      {"Down", VK_DOWN}};
    for (const auto& [known, key] : kNamed) {
        if (name == known) {
            return key;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<ShortCut> ParseShortCut(std::string_view text) {
    // FVIRTKEY makes the table compare key codes, not characters. "Ctrl+S" adds FCONTROL in the
    // first round and takes S as the key in the second.
    ShortCut shortcut{FVIRTKEY, 0};
    while (!text.empty()) {
        const auto plus = text.find('+', 1);
        const std::string_view part = text.substr(0, plus);
        if (plus == std::string_view::npos) {
            const std::optional<WORD> key = KeyNamed(part);
            if (!key) {
                return std::nullopt;
            }
            shortcut.key = *key;
            return shortcut;
        }
        if (part == "Ctrl") {
            shortcut.modifiers |= FCONTROL;
        } else if (part == "Alt") {
            shortcut.modifiers |= FALT;
        } else if (part == "Shift") {
            shortcut.modifiers |= FSHIFT;
        } else {
            return std::nullopt;
        }
        text.remove_prefix(plus + 1);
    }
    // Reached with an empty text, or one that ends after a modifier's plus, such as "Ctrl+".
    return std::nullopt;
}

void TAction::Execute() {
    // Calling an empty std::function would throw.
    if (OnExecute) {
        RunHandler(OnExecute);
    }
}

TActionList::~TActionList() {
    if (accelerators_ != nullptr) {
        ::DestroyAcceleratorTable(accelerators_);
    }
}

TAction& TActionList::Add(std::string caption, std::string_view shortcut) {
    // Actions are not removed, so numbers by position (100, 101, 102) stay unique.
    const auto command = static_cast<WORD>(kFirstCommand + actions_.size());
    actions_.push_back(
        std::make_unique<TAction>(std::move(caption), ParseShortCut(shortcut), command));
    // The old table lacks the new action. A handle taken from Accelerators() earlier is no longer
    // valid after this.
    if (accelerators_ != nullptr) {
        ::DestroyAcceleratorTable(accelerators_);
        accelerators_ = nullptr;
    }
    return *actions_.back();
}

TAction* TActionList::ForCommand(WORD command) const {
    for (const auto& action : actions_) {
        if (action->Command() == command) {
            return action.get();
        }
    }
    return nullptr;
}

HACCEL TActionList::Accelerators() {
    if (accelerators_ == nullptr) {
        std::vector<ACCEL> table;
        for (const auto& action : actions_) {
            if (const auto& shortcut = action->Shortcut()) {
                table.push_back({shortcut->modifiers, shortcut->key, action->Command()});
            }
        }
        // Without a shortcut the handle stays null, and the next call looks again.
        if (!table.empty()) {
            accelerators_ = ::CreateAcceleratorTableA(table.data(), static_cast<int>(table.size()));
        }
    }
    return accelerators_;
}

} // namespace timer

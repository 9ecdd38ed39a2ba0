/*
 * Builds the texts that answer the user without a window: the help, the version and the one-line
 * report of a bad argument. HelpText picks the tables for the platform, measures one column for
 * all of them and has Section lay each one out. The duration examples come from the shared table,
 * so the help and the bad-argument line cite the same notations. Nothing is written out here: the
 * three texts are returned, each ending in a line feed.
 */
#include "Usage.h"

#include "ProgramIdentity.h"

#include <algorithm>
#include <array>

namespace timer {
namespace {

constexpr std::array kKeys{
    UsageItem{"Ctrl+S", "Start; also Alt+S, or S on a button"},
    UsageItem{"Ctrl+P", "Pause; also Alt+P, or P on a button"},
    UsageItem{"Ctrl+T", "Set: type a new duration; also Alt+T, or T on a button"},
    UsageItem{"Enter", "after Set: applies the duration, the focus goes to Start"},
    UsageItem{"Tab", "the next control; Shift+Tab the one before"},
};

constexpr std::array kLinuxOptions{
    UsageItem{"-h, --help", "show this help and exit"},
    UsageItem{"--version", "show the name and version and exit"},
};
constexpr std::array kWindowsOptions{
    UsageItem{"/?, /h, /help", "show this help and exit (also -h, --help)"},
    UsageItem{"/version", "show the name and version and exit (also --version)"},
};

// Status 2 repeats kBadArgumentStatus as text, so the two have to change together.
constexpr std::array kLinuxStatuses{
    UsageItem{"0", "the window was closed, or the help or the version was shown"},
    UsageItem{"1", "no desktop to open the window on"},
    UsageItem{"2", "a bad argument"},
};
// A Windows program always has its desktop.
constexpr std::array kWindowsStatuses{
    UsageItem{"0", "the window was closed, or the help or the version was shown"},
    UsageItem{"2", "a bad argument"},
};

std::string ProgramFileName(Platform platform) {
    std::string name(identity::kProduct);
    return platform == Platform::Windows ? name + ".exe" : name;
}

std::string HelpOption(Platform platform) {
    return platform == Platform::Windows ? "/?" : "--help";
}

// The items under a heading, their meanings in one column from the given one on.
std::string Section(std::string_view heading, std::span<const UsageItem> items,
                    std::size_t column) {
    std::string text = std::string(heading) + '\n';
    for (const UsageItem& item : items) {
        // A row is two spaces, the term, then padding up to the column: "150" with column 14 gets
        // 14 - 2 - 3 = 9 spaces. The subtraction is unsigned, so a term longer than column - 2
        // would wrap it to a huge count.
        text += "  " + std::string(item.term) + std::string(column - 2 - item.term.size(), ' ') +
                std::string(item.meaning) + '\n';
    }
    return text;
}

} // namespace

std::string HelpText(Platform platform) {
    const std::string program = ProgramFileName(platform);
    const bool windows = platform == Platform::Windows;
    const std::span<const UsageItem> options =
        windows ? std::span<const UsageItem>(kWindowsOptions) : kLinuxOptions;
    const std::span<const UsageItem> statuses =
        windows ? std::span<const UsageItem>(kWindowsStatuses) : kLinuxStatuses;
    std::size_t column = 0;
    // The 4 covers the indent of two and at least two spaces after the longest term: on Linux "-h,
    // --help" has 10 characters, which gives column 14. The statuses are left out of the
    // measuring, as their one-character terms fit anyway.
    for (const auto items : {DurationExamples(), std::span<const UsageItem>(kKeys), options}) {
        for (const UsageItem& item : items) {
            column = std::max(column, item.term.size() + 4);
        }
    }
    // The rule on trailing digits describes DurationReader's letter form and has to follow it: in
    // 0s7 the seconds are 0, so the 7 counts; in 2m5s7 they are 5, so the 7 is dropped and 120 + 5
    // remains.
    return "Usage: " + program + " [DURATION]\n" + "       " + program + " " +
           (windows ? "/? | /version" : "--help | --version") + "\n" +
           "Opens the countdown timer. Given a DURATION, it counts it down at once, as if\n"
           "it had been typed after Set and Start pressed, and keeps it for the next start.\n"
           "\n" +
           Section("DURATION, in any of these notations:", kDurationExamples, column) +
           "Unit letters come in any order, each at most once. Digits after the last one\n"
           "are seconds, and are dropped when seconds other than 0 came before them:\n"
           "1m30 is 90 seconds, 0s7 is 7 and 2m5s7 is 125.\n"
           "\n" +
           Section("Keys in the window:", kKeys, column) + "\n" +
           Section("Options:", options, column) + "\n" + Section("Exit status:", statuses, column);
}

std::string VersionText() {
    return std::string(identity::kProduct) + ' ' + std::string(identity::kVersion) + '\n';
}

std::string BadArgumentText(std::string_view problem, Platform platform) {
    std::string examples;
    for (std::size_t i = 0; i < kDurationExamples.size(); ++i) {
        if (i > 0) {
            // The last term is joined with " or ", the others with commas: "150, 2:30, 1:02:03,
            // 1h30m, 90s or 2m30".
            examples += i + 1 == kDurationExamples.size() ? " or " : ", ";
        }
        examples += kDurationExamples[i].term;
    }
    return std::string(identity::kProduct) + ": " + std::string(problem) +
           "; give one duration, such as " + examples + " (" + ProgramFileName(platform) + ' ' +
           HelpOption(platform) + " tells more).\n";
}

} // namespace timer

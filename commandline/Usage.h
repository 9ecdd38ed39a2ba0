#pragma once

#include "CommandLine.h"

#include <span>
#include <string>
#include <string_view>

namespace timer {

// A line of the help: what is written, and what it means.
struct UsageItem {
    std::string_view term;
    std::string_view meaning;
};

// The durations the help shows, one of each notation.
std::span<const UsageItem> DurationExamples();

// The usage, the notations, the keys, the options and the exit statuses.
std::string HelpText(Platform platform);
// The program's name and version.
std::string VersionText();
// One line: what is wrong, and how a duration is written.
std::string BadArgumentText(std::string_view problem, Platform platform);

} // namespace timer

#pragma once

#include "CommandLine.h"
#include "DurationExamples.h"

#include <span>
#include <string>
#include <string_view>

namespace timer {

// The usage, the notations, the keys, the options and the exit statuses.
std::string HelpText(Platform platform);
// The program's name and version.
std::string VersionText();
// One line: what is wrong, and how a duration is written.
std::string BadArgumentText(std::string_view problem, Platform platform);

} // namespace timer

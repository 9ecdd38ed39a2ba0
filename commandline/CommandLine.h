#pragma once

#include <optional>
#include <span>
#include <string>

namespace timer {

// Whose conventions the command line follows: the program file's name, options written with
// "/" on Windows ("/?" for help), and on Linux Qt's own "-session ID", with which a session
// manager restarts it.
enum class Platform { Linux, Windows };

inline constexpr int kBadArgumentStatus = 2;

// What the program tells the user before it ends, without a window.
struct Answer {
    enum class Stream { Output, Error };
    Stream stream;
    // Whole lines, each ending in a line feed.
    std::string text;
    int status;
};

// What the arguments ask for: an answer, or the window, counting the duration down from the
// start when one is given; on Linux, the session a session manager restores (for Qt).
struct CommandLine {
    std::optional<Answer> answer;
    std::optional<std::string> duration;
    std::optional<std::string> session;
};

// The arguments after the program's name, taken in order: help or the version answers at
// once; an unknown option, a duration the time editor would not take as it is typed, or a
// second duration is a bad argument. "-session" is taken only with an id after it that Qt
// cannot read as an option of its own.
CommandLine ParseCommandLine(std::span<const std::string> arguments, Platform platform);

} // namespace timer

/*
 * Turns the program's arguments into either an answer, with its stream, text and exit status, or
 * the duration and session to start with. ParseCommandLine walks them once from left to right, and
 * the first that asks for help or the version, or that is refused, decides the result. The
 * predicates tell the kinds of argument apart, and the platform decides whether a leading '/'
 * marks an option. Refusals go through BadArgument and so share one stream and one status.
 */
#include "CommandLine.h"

#include "TypedKey.h"
#include "Usage.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace timer {
namespace {

// The argument between apostrophes, its control characters written out, so that the
// answer stays one line.
std::string Quoted(std::string_view argument) {
    std::string text = "'";
    for (const char c : argument) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters; this way UTF-8 text stays as it is.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            // Holds a backslash, 'x', two digits and the final null: a line feed becomes \x0a.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            text += escaped;
        } else {
            text += c;
        }
    }
    return text + "'";
}

CommandLine Answering(Answer::Stream stream, std::string text, int status) {
    return {Answer{stream, std::move(text), status}, std::nullopt, std::nullopt};
}

CommandLine BadArgument(std::string_view problem, Platform platform) {
    return Answering(Answer::Stream::Error, BadArgumentText(problem, platform), kBadArgumentStatus);
}

// A Windows option: "/" and a word, whose case does not matter ("/H" is "/h").
bool IsWindowsOption(std::string_view argument, Platform platform, std::string_view option) {
    // Only the argument is lowered, so the option must be given in lower case. The equal sizes
    // keep std::equal within the option.
    return platform == Platform::Windows && argument.size() == option.size() &&
           std::equal(argument.begin(), argument.end(), option.begin(), [](char a, char o) {
               return std::tolower(static_cast<unsigned char>(a)) == o;
           });
}

bool IsHelp(std::string_view argument, Platform platform) {
    return argument == "--help" || argument == "-h" || IsWindowsOption(argument, platform, "/?") ||
           IsWindowsOption(argument, platform, "/h") ||
           IsWindowsOption(argument, platform, "/help");
}

bool IsVersion(std::string_view argument, Platform platform) {
    return argument == "--version" || IsWindowsOption(argument, platform, "/version");
}

bool IsOption(std::string_view argument, Platform platform) {
    return argument.starts_with('-') ||
           (platform == Platform::Windows && argument.starts_with('/'));
}

// What a session manager hands Qt to restore: one word of visible characters. Qt reads every
// word that begins with '-' as an option of its own, wherever it stands.
bool IsSessionId(std::string_view word) {
    return !word.empty() && word.front() != '-' &&
           std::all_of(word.begin(), word.end(), [](char c) { return c > ' ' && c < 0x7f; });
}

} // namespace

CommandLine ParseCommandLine(std::span<const std::string> arguments, Platform platform) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Order counts: "1s --help" shows the help, while "--bad --help" is refused at its first
        // word.
        if (IsHelp(argument, platform)) {
            return Answering(Answer::Stream::Output, HelpText(platform), 0);
        }
        if (IsVersion(argument, platform)) {
            return Answering(Answer::Stream::Output, VersionText(), 0);
        }
        // Must stand before the option test, which refuses "-session" when no usable id follows.
        if (platform == Platform::Linux && argument == "-session" && i + 1 < arguments.size() &&
            IsSessionId(arguments[i + 1])) {
            // Steps over the id as well, which would otherwise be judged as a duration.
            line.session = arguments[++i];
            continue;
        }
        if (IsOption(argument, platform)) {
            return BadArgument("unknown option " + Quoted(argument), platform);
        }
        // Tested before the word itself is judged, so any second plain word gets this message.
        if (line.duration) {
            return BadArgument(Quoted(argument) + " is a second duration", platform);
        }
        if (!IsTypeableTime(argument)) {
            return BadArgument(Quoted(argument) + " is not a duration", platform);
        }
        line.duration = argument;
    }
    return line;
}

} // namespace timer

#include "CommandLine.h"

#include "TypedKey.h"
#include "Usage.h"

#include <cstdio>

namespace timer {
namespace {

// The argument between apostrophes, its control characters written out, so that the
// answer stays one line.
std::string Quoted(std::string_view argument) {
    std::string text = "'";
    for (const char c : argument) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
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
    return {Answer{stream, std::move(text), status}, std::nullopt};
}

CommandLine BadArgument(std::string_view problem, Platform platform) {
    return Answering(Answer::Stream::Error, BadArgumentText(problem, platform), kBadArgumentStatus);
}

bool IsHelp(std::string_view argument, Platform platform) {
    return argument == "--help" || argument == "-h" ||
           (platform == Platform::Windows && argument == "/?");
}

} // namespace

CommandLine ParseCommandLine(std::span<const std::string> arguments, Platform platform) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (IsHelp(argument, platform)) {
            return Answering(Answer::Stream::Output, HelpText(platform), 0);
        }
        if (argument == "--version") {
            return Answering(Answer::Stream::Output, VersionText(), 0);
        }
        // Qt reads it itself.
        if (platform == Platform::Linux && argument == "-session" && i + 1 < arguments.size()) {
            ++i;
            continue;
        }
        if (argument.starts_with('-')) {
            return BadArgument("unknown option " + Quoted(argument), platform);
        }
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

/*
 * Checks what the program's arguments lead to: a window, with or without a duration and a session,
 * or an answer that is printed and ends with a status. Most cases are rows of one table, built by
 * small helpers that fill in only what their outcome needs, and a single test body reads each row
 * by its outcome. Separate tests then try toolkit options as session ids, feed the help's own
 * examples back to the parser and measure the help's width.
 */
#include "CommandLine.h"
#include "RowName.h"
#include "Usage.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

namespace timer {
namespace {

enum class Outcome { Runs, Help, Version, BadArgument };

// The outcome decides how the other fields are read. Help and version rows leave detail empty, as
// their expected text is computed from the platform instead.
struct Row {
    const char* name;
    std::vector<std::string> arguments;
    Platform platform;
    Outcome outcome;
    // Runs: the duration counted down from the start, if any; BadArgument: the line.
    std::optional<std::string> detail = std::nullopt;
    // Runs: the session handed to Qt.
    std::optional<std::string> session = std::nullopt;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

constexpr auto Linux = Platform::Linux;
constexpr auto Windows = Platform::Windows;

// Builds the complete line expected on the error stream, so a change to the wording is made here
// once. With the problem '10' is a second duration, the line starts with the program's name,
// quotes that problem, lists sample durations and names the help command.
std::string Bad(const std::string& problem, const char* help) {
    return "Timer: " + problem +
           "; give one duration, such as 150, 2:30, 1:02:03, 1h30m, 90s or 2m30 (" + help +
           " tells more).\n";
}

class TheCommandLine : public testing::TestWithParam<Row> {};

TEST_P(TheCommandLine, AsksForTheWindowOrAnAnswer) {
    const Row& row = GetParam();
    const CommandLine line = ParseCommandLine(row.arguments, row.platform);
    switch (row.outcome) {
    case Outcome::Runs:
        EXPECT_FALSE(line.answer);
        // Both sides may be empty, and two empty optionals are equal, so a row without a duration
        // also proves that none was made up. The same holds for the session below.
        EXPECT_EQ(line.duration, row.detail);
        EXPECT_EQ(line.session, row.session);
        return;
    case Outcome::Help:
    case Outcome::Version:
        // ASSERT rather than EXPECT: it leaves the test here when there is no answer, before the
        // lines below read through it.
        ASSERT_TRUE(line.answer);
        EXPECT_EQ(line.answer->stream, Answer::Stream::Output);
        EXPECT_EQ(line.answer->status, 0);
        EXPECT_EQ(line.answer->text,
                  row.outcome == Outcome::Help ? HelpText(row.platform) : VersionText());
        return;
    case Outcome::BadArgument:
        ASSERT_TRUE(line.answer);
        EXPECT_EQ(line.answer->stream, Answer::Stream::Error);
        EXPECT_EQ(line.answer->status, 2);
        // The expected line is an optional, and an empty one equals no text, so a rejecting row
        // that forgot its detail would fail instead of passing unnoticed.
        EXPECT_EQ(line.answer->text, row.detail);
        return;
    }
}

using Arguments = std::vector<std::string>;

Row Runs(const char* name, Arguments arguments, std::optional<std::string> duration = {},
         Platform platform = Linux) {
    return {name, std::move(arguments), platform, Outcome::Runs, std::move(duration)};
}

// Takes the session before the duration, the reverse of the order in Row, because these rows must
// have a session while a duration is the exception.
Row Restores(const char* name, Arguments arguments, std::string session,
             std::optional<std::string> duration = {}) {
    return {name,          std::move(arguments), Linux,
            Outcome::Runs, std::move(duration),  std::move(session)};
}

Row Answers(const char* name, Arguments arguments, Outcome outcome, Platform platform = Linux) {
    return {name, std::move(arguments), platform, outcome};
}

// The platform picks the help command quoted at the end of the line: Timer.exe /? on Windows,
// Timer --help on Linux.
Row Rejects(const char* name, Arguments arguments, const std::string& problem,
            Platform platform = Linux) {
    return {name, std::move(arguments), platform, Outcome::BadArgument,
            Bad(problem, platform == Windows ? "Timer.exe /?" : "Timer --help")};
}

// Arguments are judged from left to right, and the first that asks for help or is wrong settles
// the answer: --help --bogus gives help, --bogus --help an error. A leading slash marks an option
// on Windows, in capitals or not, but on Linux it is just a bad duration. Control characters are
// quoted as \x and two digits, which keeps the message on one line, while bytes outside ASCII pass
// unchanged. The labels become test names, so they must differ from one another.
INSTANTIATE_TEST_SUITE_P(
    Arguments, TheCommandLine,
    testing::Values(
        Runs("nothing opens the window as it was", {}), Runs("seconds", {"150"}, "150"),
        Runs("colons", {"1:02:03"}, "1:02:03"), Runs("unit letters", {"1h30m"}, "1h30m"),
        Runs("trailing seconds", {"2m30"}, "2m30"), Runs("zero", {"0"}, "0"),
        Answers("help", {"--help"}, Outcome::Help), Answers("short help", {"-h"}, Outcome::Help),
        Answers("version", {"--version"}, Outcome::Version),
        Answers("help after a duration", {"5", "--help"}, Outcome::Help),
        Answers("help before an unknown option", {"--help", "--bogus"}, Outcome::Help),
        Rejects("an unknown option before help", {"--bogus", "--help"}, "unknown option '--bogus'"),
        Rejects("a decimal point", {"1.5h"}, "'1.5h' is not a duration"),
        Rejects("a blank the editor swallows", {"1h 30m"}, "'1h 30m' is not a duration"),
        Rejects("a repeated unit letter", {"1h1h"}, "'1h1h' is not a duration"),
        Rejects("a valid text whose start is not", {"0000000000s"},
                "'0000000000s' is not a duration"),
        Rejects("a plus sign", {"+5"}, "'+5' is not a duration"),
        Rejects("hexadecimal", {"$1F"}, "'$1F' is not a duration"),
        Rejects("empty", {""}, "'' is not a duration"),
        Rejects("a backspace, which edits", {"5h\b"}, "'5h\\x08' is not a duration"),
        Rejects("a line feed kept on one line", {"5\n6"}, "'5\\x0a6' is not a duration"),
        Rejects("a character outside ASCII", {"5\xe5\x88\x86"},
                "'5\xe5\x88\x86' is not a duration"),
        Rejects("a negative number", {"-5"}, "unknown option '-5'"),
        Rejects("two durations", {"5", "10"}, "'10' is a second duration"),
        Restores("a session restored", {"-session", "10d2_1734_5"}, "10d2_1734_5"),
        Restores("a duration and a session", {"12", "-session", "x"}, "x", "12"),
        Restores("the last of two sessions, as Qt would", {"-session", "a", "-session", "b"}, "b"),
        Rejects("a session without its id", {"-session"}, "unknown option '-session'"),
        Rejects("an empty session id", {"-session", ""}, "unknown option '-session'"),
        Rejects("a session id with a blank", {"-session", "a b"}, "unknown option '-session'"),
        Rejects("a session id with a control character", {"-session", "a\tb"},
                "unknown option '-session'"),
        Rejects("slash question mark on Linux", {"/?"}, "'/?' is not a duration"),
        Rejects("slash h on Linux", {"/h"}, "'/h' is not a duration"),
        Answers("slash question mark on Windows", {"/?"}, Outcome::Help, Windows),
        Answers("slash h on Windows", {"/h"}, Outcome::Help, Windows),
        Answers("slash help on Windows", {"/help"}, Outcome::Help, Windows),
        Answers("slash help in capitals on Windows", {"/HELP"}, Outcome::Help, Windows),
        Answers("slash version on Windows", {"/Version"}, Outcome::Version, Windows),
        Answers("short help on Windows", {"-h"}, Outcome::Help, Windows),
        Rejects("an unknown slash option on Windows", {"/x"}, "unknown option '/x'", Windows),
        Rejects("a slash alone on Windows", {"/"}, "unknown option '/'", Windows),
        Rejects("a slash option before help on Windows", {"/bogus", "/?"},
                "unknown option '/bogus'", Windows),
        Runs("a duration on Windows", {"90s"}, "90s", Windows),
        Rejects("a bad duration on Windows", {"1.5h"}, "'1.5h' is not a duration", Windows),
        Rejects("a session on Windows", {"-session", "1"}, "unknown option '-session'", Windows)),
    [](const auto& info) { return RowLabel(info.param.name); });

// Qt reads these wherever they stand (Qt Core, Gui, Widgets and the X11 platform's own): after
// "-session" each would load a plugin, retitle or resize the window, or abort the program.
TEST(ASessionId, IsNoneOfQtsOwnOptions) {
    // Each option is offered in the place of the session's id. The list includes -session itself
    // and a lone dash, so a repeated switch cannot serve as an id either.
    for (const char* option : {"-platformpluginpath",
                               "-platform",
                               "-platformtheme",
                               "-plugin",
                               "-qwindowgeometry",
                               "-geometry",
                               "-qwindowtitle",
                               "-title",
                               "-qwindowicon",
                               "-icon",
                               "-name",
                               "-display",
                               "-style",
                               "-stylesheet",
                               "-reverse",
                               "-session",
                               "-qmljsdebugger=port:5",
                               "-sync",
                               "-visual",
                               "-cmap",
                               "-nograb",
                               "-dograb",
                               "-widgetcount",
                               "-"}) {
        // The 5 is a valid duration. If the option were taken as an id, the line would be complete
        // and have no answer, and the ASSERT below would stop at that option and name it.
        const std::vector<std::string> arguments{"-session", option, "5"};
        const CommandLine line = ParseCommandLine(arguments, Linux);
        ASSERT_TRUE(line.answer) << option;
        EXPECT_EQ(line.answer->status, 2) << option;
        EXPECT_EQ(line.answer->text, Bad("unknown option '-session'", "Timer --help")) << option;
    }
}

// A user copies them from the help.
TEST(TheHelp, ShowsOnlyDurationsTheCommandLineTakes) {
    for (const UsageItem& example : DurationExamples()) {
        // Each example is passed as a single argument, the way a shell would hand over the copied
        // word. A rejected one leaves no duration equal to the term, so the comparison fails.
        const CommandLine line = ParseCommandLine(std::vector{std::string(example.term)}, Linux);
        EXPECT_EQ(line.duration, example.term);
    }
}

TEST(TheHelp, FitsATerminalOfEightyColumns) {
    for (const Platform platform : {Linux, Windows}) {
        std::istringstream help(HelpText(platform));
        // The line feed is not part of the line getline returns, so a line of exactly 80
        // characters still passes. The size is counted in bytes, which matches columns for ASCII
        // text.
        for (std::string line; std::getline(help, line);) {
            EXPECT_LE(line.size(), 80U) << line;
        }
    }
}

} // namespace
} // namespace timer

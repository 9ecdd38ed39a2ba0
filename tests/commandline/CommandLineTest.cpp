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

struct Row {
    const char* name;
    std::vector<std::string> arguments;
    Platform platform;
    Outcome outcome;
    // Runs: the duration counted down from the start, if any; BadArgument: the line.
    std::optional<std::string> detail = std::nullopt;
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

constexpr auto Linux = Platform::Linux;
constexpr auto Windows = Platform::Windows;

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
        EXPECT_EQ(line.duration, row.detail);
        return;
    case Outcome::Help:
    case Outcome::Version:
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
        EXPECT_EQ(line.answer->text, row.detail);
        return;
    }
}

using Arguments = std::vector<std::string>;

Row Runs(const char* name, Arguments arguments, std::optional<std::string> duration = {},
         Platform platform = Linux) {
    return {name, std::move(arguments), platform, Outcome::Runs, std::move(duration)};
}

Row Answers(const char* name, Arguments arguments, Outcome outcome, Platform platform = Linux) {
    return {name, std::move(arguments), platform, outcome};
}

Row Rejects(const char* name, Arguments arguments, const std::string& problem,
            Platform platform = Linux) {
    return {name, std::move(arguments), platform, Outcome::BadArgument,
            Bad(problem, platform == Windows ? "Timer.exe /?" : "Timer --help")};
}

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
        Runs("a session restored", {"-session", "10d2_1734_5"}),
        Runs("a duration and a session", {"12", "-session", "x"}, "12"),
        Rejects("a session without its id", {"-session"}, "unknown option '-session'"),
        Rejects("slash question mark on Linux", {"/?"}, "'/?' is not a duration"),
        Answers("slash question mark on Windows", {"/?"}, Outcome::Help, Windows),
        Answers("short help on Windows", {"-h"}, Outcome::Help, Windows),
        Runs("a duration on Windows", {"90s"}, "90s", Windows),
        Rejects("a bad duration on Windows", {"1.5h"}, "'1.5h' is not a duration", Windows),
        Rejects("a session on Windows", {"-session", "1"}, "unknown option '-session'", Windows)),
    [](const auto& info) { return RowLabel(info.param.name); });

// A user copies them from the help.
TEST(TheHelp, ShowsOnlyDurationsTheCommandLineTakes) {
    for (const UsageItem& example : DurationExamples()) {
        const CommandLine line = ParseCommandLine(std::vector{std::string(example.term)}, Linux);
        EXPECT_EQ(line.duration, example.term);
    }
}

TEST(TheHelp, FitsATerminalOfEightyColumns) {
    for (const Platform platform : {Linux, Windows}) {
        std::istringstream help(HelpText(platform));
        for (std::string line; std::getline(help, line);) {
            EXPECT_LE(line.size(), 80U) << line;
        }
    }
}

} // namespace
} // namespace timer

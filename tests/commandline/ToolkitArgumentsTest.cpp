/*
 * Checks the argument list prepared for the toolkit from a parsed command line: the program's
 * name, then the session if there is one, and never the duration. A helper copies the list into
 * strings for comparison.
 */
#include "ToolkitArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace timer {
namespace {

// Reads the list as a C program reads argv, by count, and also checks the null pointer that must
// follow the last word.
std::vector<std::string> Handed(ToolkitArguments& arguments) {
    std::vector<std::string> words;
    for (int i = 0; i < arguments.Count(); ++i) {
        words.emplace_back(arguments.Values()[i]);
    }
    EXPECT_EQ(arguments.Values()[arguments.Count()], nullptr);
    return words;
}

TEST(TheToolkit, GetsTheProgramsNameAndTheSessionOnly) {
    const std::vector<std::string> typed{"5", "-session", "10d2_1734_5"};
    ToolkitArguments arguments("/usr/bin/Timer", ParseCommandLine(typed, Platform::Linux));
    EXPECT_EQ(Handed(arguments),
              (std::vector<std::string>{"/usr/bin/Timer", "-session", "10d2_1734_5"}));
}

TEST(TheToolkit, GetsTheProgramsNameAloneWithoutASession) {
    const std::vector<std::string> typed{"25m"};
    ToolkitArguments arguments("Timer", ParseCommandLine(typed, Platform::Linux));
    EXPECT_EQ(Handed(arguments), std::vector<std::string>{"Timer"});
}

// Even an empty list has its closing null, so reading element 0 is valid.
TEST(TheToolkit, GetsNothingWhenTheProgramWasGivenNoName) {
    ToolkitArguments arguments(nullptr, CommandLine{});
    EXPECT_EQ(arguments.Count(), 0);
    EXPECT_EQ(arguments.Values()[0], nullptr);
}

} // namespace
} // namespace timer

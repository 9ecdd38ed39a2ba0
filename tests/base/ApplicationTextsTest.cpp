/*
 * Checks how a program's path becomes a title and how an error message gets its closing full stop.
 * The title cases are rows of one parameterised test, named after their paths; the message is
 * checked by a plain test.
 */
#include "ApplicationTexts.h"
#include "RowName.h"

#include <gtest/gtest.h>

namespace timer {
namespace {

struct Title {
    const char* path;
    const char* title;
};

void PrintTo(const Title& t, std::ostream* os) {
    *os << "'" << t.path << "' -> '" << t.title << "'";
}

class ApplicationTitleIs : public ::testing::TestWithParam<Title> {};

TEST_P(ApplicationTitleIs, TheFileNameWithTheFirstCharacterKept) {
    EXPECT_EQ(ApplicationTitle(GetParam().path), GetParam().title);
}

// Directories go at either kind of slash, then the last extension goes, and what follows the first
// character is lowered: ./mY.App.bin leaves mY.App, which becomes my.app.
INSTANTIATE_TEST_SUITE_P(Paths, ApplicationTitleIs,
                         ::testing::Values(Title{"/usr/bin/Timer", "Timer"},
                                           Title{"build/TIMER.exe", "Timer"},
                                           Title{"timer", "timer"}, Title{"./mY.App.bin", "my.app"},
                                           Title{"C:\\Program Files\\Quorvane\\TIMER.EXE", "Timer"},
                                           Title{"", ""}),
                         [](const auto& info) { return RowName(info.param.path); });

TEST(ErrorBoxText, AppendsAFullStopOnlyWhenMissing) {
    EXPECT_EQ(ErrorBoxText("'' is not a valid integer value"), "'' is not a valid integer value.");
    EXPECT_EQ(ErrorBoxText("Done."), "Done.");
}

} // namespace
} // namespace timer

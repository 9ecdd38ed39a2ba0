#include "TerminationSignals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace timer {
namespace {

// In a child process, so that the handlers stay out of the test runner. Enough signals
// to fill the descriptor, so that the handler's own write fails and would set errno; it
// must neither block nor change errno.
TEST(TerminationSignals, TheHandlerNeverBlocksAndLeavesErrnoAsItWas) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int caught = CatchTerminationSignals();
        if (caught < 0) {
            ::_exit(2);
        }
        for (int n = 0; n < 20000; ++n) {
            errno = EDOM;
            std::raise(n % 3 == 0 ? SIGTERM : n % 3 == 1 ? SIGINT : SIGHUP);
            if (errno != EDOM) {
                ::_exit(3);
            }
        }
        char byte = 0;
        ::_exit(::read(caught, &byte, 1) == 1 ? 0 : 4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
} // namespace timer

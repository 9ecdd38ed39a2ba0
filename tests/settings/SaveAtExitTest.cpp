/*
 * Checks what SaveAtExit leaves in a settings file when a process ends through exit(). Each test
 * forks a child that runs the test's body against a file store and exits with status 1; the parent
 * waits for it, then compares the file's text. The file and the exit status are all that come
 * back, since the child works on its own copy of memory.
 */
#include "SaveAtExit.h"
#include "MemoryRegistryStore.h"
#include "PrivateFolder.h"
#include "ProgramIdentity.h"
#include "RegFileStore.h"
#include "SavedSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace timer {
namespace {

namespace fs = std::filesystem;

// What a process that runs `body` and then calls exit(1), as Qt does when the display goes,
// leaves in the settings file.
class ProcessEndingInExit : public ::testing::Test {
protected:
    std::string SavedBy(const std::function<void(RegistryStore&)>& body) const {
        const pid_t child = ::fork();
        if (child == 0) {
            // exit() destroys statics and runs atexit handlers in reverse order, so a store built
            // before the body runs outlives whatever the body registers.
            static RegFileStore store(path);
            body(store);
            std::exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that crashed would otherwise pass for one that saved nothing.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        // A missing file reads as empty text, the same as an empty one.
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // What the window kept last, as the file holds it.
    static std::string KeptLast() {
        return testing::SavedSettings()
            .WithText("resetTime", "2m30s")
            .WithInteger("itemIndex", 2)
            .WithBounds(140, 90, 232, 167)
            .FileText();
    }

    const PrivateFolder folder{"timer-exit"};
    const fs::path path = folder.Path() / "Timer.reg";
};

TEST_F(ProcessEndingInExit, SavesWhatWasLastKept) {
    const std::string saved = SavedBy([](RegistryStore& store) {
        // Still alive when the process exits, as the window is.
        static SaveAtExit* const armed = new SaveAtExit(&store);
        armed->Keep({"1", 0, {10, 20, 30, 40}, {}});
        armed->Keep({"2m30s", 2, {140, 90, 232, 167}, {}});
    });
    EXPECT_EQ(saved, KeptLast());
}

TEST_F(ProcessEndingInExit, SavesOnlyOnceWhenSavedBeforeTheExit) {
    const std::string saved = SavedBy([](RegistryStore& store) {
        static SaveAtExit* const armed = new SaveAtExit(&store);
        armed->Keep({"2m30s", 2, {140, 90, 232, 167}, {}});
        SaveArmedSettings();
        // Differs from the values already saved, so a second save at exit would change the file.
        armed->Keep({"1", 1, {1, 1, 1, 1}, {}});
    });
    EXPECT_EQ(saved, KeptLast());
}

TEST_F(ProcessEndingInExit, SavesNothingOnceTheWindowHasBeenDisarmed) {
    const std::string saved = SavedBy([](RegistryStore& store) {
        // An automatic object, destroyed when the body returns and so before exit() is called.
        SaveAtExit armed(&store);
        armed.Keep({"2m30s", 2, {140, 90, 232, 167}, {}});
    });
    EXPECT_EQ(saved, "");
}

} // namespace
} // namespace timer

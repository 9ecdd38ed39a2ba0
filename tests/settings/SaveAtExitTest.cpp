#include "SaveAtExit.h"
#include "MemoryRegistryStore.h"
#include "ProgramIdentity.h"
#include "RegFileStore.h"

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
    void SetUp() override {
        path = fs::temp_directory_path() /
               ("timer-exit-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()) /
               "Timer.reg";
        fs::remove_all(path.parent_path());
    }
    void TearDown() override { fs::remove_all(path.parent_path()); }

    std::string SavedBy(const std::function<void(RegistryStore&)>& body) const {
        const pid_t child = ::fork();
        if (child == 0) {
            static RegFileStore store(path);
            body(store);
            std::exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path path;
};

TEST_F(ProcessEndingInExit, SavesWhatWasLastKept) {
    const std::string saved = SavedBy([](RegistryStore& store) {
        // Still alive when the process exits, as the window is.
        static SaveAtExit* const armed = new SaveAtExit(&store);
        armed->Keep({"1", 0, {10, 20, 30, 40}, {}});
        armed->Keep({"2m30s", 2, {140, 90, 232, 167}, {}});
    });
    EXPECT_EQ(saved, "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Timer]\n"
                     "\"resetTime\"=\"2m30s\"\n\"itemIndex\"=dword:00000002\n"
                     "\"formHeight\"=dword:000000a7\n\"formWidth\"=dword:000000e8\n"
                     "\"formTop\"=dword:0000005a\n\"formLeft\"=dword:0000008c\n"
                     "\"alwaysOnTop\"=dword:00000000\n");
}

TEST_F(ProcessEndingInExit, SavesOnlyOnceWhenSavedBeforeTheExit) {
    const std::string saved = SavedBy([](RegistryStore& store) {
        static SaveAtExit* const armed = new SaveAtExit(&store);
        armed->Keep({"2m30s", 2, {140, 90, 232, 167}, {}});
        SaveArmedSettings();
        armed->Keep({"1", 1, {1, 1, 1, 1}, {}});
    });
    EXPECT_NE(saved.find("\"formLeft\"=dword:0000008c"), std::string::npos) << saved;
}

TEST_F(ProcessEndingInExit, SavesNothingOnceTheWindowHasBeenDisarmed) {
    const std::string saved = SavedBy([](RegistryStore& store) {
        SaveAtExit armed(&store);
        armed.Keep({"2m30s", 2, {140, 90, 232, 167}, {}});
    });
    EXPECT_EQ(saved, "");
}

} // namespace
} // namespace timer

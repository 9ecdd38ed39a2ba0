#include "RegFileStore.h"
#include "Exceptions.h"
#include "FaultySystemCalls.h"
#include "Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace timer {
namespace {

namespace fs = std::filesystem;
using Call = testing::FaultySystemCalls::Call;
using testing::FaultySystemCalls;

constexpr std::string_view kKey = "\\SOFTWARE\\Quorvane\\Timer";
const std::string kHeader = "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Timer]\n";
const std::string kBefore = kHeader + "\"resetTime\"=\"1\"\n";
const std::string kAfter = kHeader + "\"resetTime\"=\"2m30s\"\n\"itemIndex\"=dword:00000002\n";

// The error that loading meets first, or "" and the reset time read ("-" when no key).
using Loaded = std::pair<std::string, std::string>;

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("timer-store-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        path = folder / "Quorvane" / "Timer.reg";
        fs::create_directories(path.parent_path());
    }
    void TearDown() override { fs::remove_all(folder); }

    void Store(const std::string& text, const fs::path& file) const {
        std::ofstream(file, std::ios::binary) << text;
    }
    void Store(const std::string& text) const { Store(text, path); }

    static std::string Contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static std::vector<std::string> Names(const fs::path& where) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Two values saved the way SaveSettings saves: the key opened or made, the values
    // stored when it is closed.
    void Save(SystemCalls& system = RealSystemCalls()) const {
        RegFileStore store(path, system);
        TRegistry registry(store);
        registry.OpenKey(kKey, true);
        registry.WriteString("resetTime", "2m30s");
        registry.WriteInteger("itemIndex", 2);
        registry.CloseKey();
    }
    std::string SaveError(SystemCalls& system = RealSystemCalls()) const {
        try {
            Save(system);
            return {};
        } catch (const ERegistryException& error) {
            return error.what();
        }
    }

    Loaded Load(SystemCalls& system = RealSystemCalls()) const {
        RegFileStore store(path, system);
        TRegistry registry(store);
        try {
            return {{}, registry.OpenKey(kKey, false) ? registry.ReadString("resetTime") : "-"};
        } catch (const ERegistryException& error) {
            return {error.what(), {}};
        }
    }

    std::string Problem(const std::string& problem) const {
        return "The settings file " + path.string() + " " + problem;
    }

    fs::path folder;
    fs::path path;
};

// Whatever sits at the settings path that is not a registry file of a sensible size is
// reported without being opened or read whole, and moved aside by the next save.
struct Hostile {
    const char* name;
    std::function<void(const fs::path& path)> make;
    const char* problem;
    fs::file_type keptAs;
};

void PrintTo(const Hostile& row, std::ostream* out) {
    *out << row.name;
}

class HostileFiles : public SettingsFile, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileFiles, AreReportedWithTheirPathAndKeptAsideByTheNextSave) {
    GetParam().make(path);
    EXPECT_EQ(Load().first, Problem(GetParam().problem));
    EXPECT_EQ(SaveError(), "");
    EXPECT_EQ(Contents(path), kAfter);
    fs::path kept = path;
    kept += ".bak";
    EXPECT_EQ(fs::symlink_status(kept).type(), GetParam().keptAs);
    EXPECT_EQ(Load(), Loaded("", "2m30s"));
}

INSTANTIATE_TEST_SUITE_P(
    AtTheSettingsPath, HostileFiles,
    ::testing::Values(
        Hostile{"LinkToADevice",
                [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
                "is not a file: it leads to /dev/zero, a character device", fs::file_type::symlink},
        Hostile{"NamedPipe", [](const fs::path& path) { ::mkfifo(path.c_str(), 0600); },
                "is not a file: it is a named pipe", fs::file_type::fifo},
        Hostile{"Folder", [](const fs::path& path) { fs::create_directory(path); },
                "is not a file: it is a folder", fs::file_type::directory},
        Hostile{"FileOf50MiB",
                [](const fs::path& path) {
                    std::ofstream(path) << "REGEDIT4\n";
                    fs::resize_file(path, 50 * 1024 * 1024);
                },
                "is too large to be one: 52428800 bytes", fs::file_type::regular},
        Hostile{"LinkThatLeadsToItself",
                [](const fs::path& path) {
                    fs::create_symlink("Timer.reg.other", path);
                    fs::create_symlink("Timer.reg", path.string() + ".other");
                },
                "cannot be read: Too many levels of symbolic links", fs::file_type::symlink}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, ALinkToTheFileIsReadAndWrittenThroughAndStays) {
    const fs::path dotfiles = folder / "dotfiles";
    fs::create_directories(dotfiles);
    Store(kBefore, dotfiles / "Timer.reg");
    fs::permissions(dotfiles / "Timer.reg", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("../dotfiles/Timer.reg", path);
    EXPECT_EQ(Load(), Loaded("", "1"));
    EXPECT_EQ(SaveError(), "");
    EXPECT_EQ(fs::read_symlink(path), "../dotfiles/Timer.reg");
    EXPECT_EQ(Contents(dotfiles / "Timer.reg"), kAfter);
    EXPECT_EQ(fs::status(dotfiles / "Timer.reg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Names(dotfiles), std::vector<std::string>{"Timer.reg"});
    EXPECT_EQ(Names(path.parent_path()), std::vector<std::string>{"Timer.reg"});
}

TEST_F(SettingsFile, ALinkToNothingYetIsAFirstRunAndTheSaveMakesWhatItLeadsTo) {
    const fs::path dotfiles = folder / "dotfiles";
    fs::create_directories(dotfiles);
    fs::create_symlink(dotfiles / "Timer.reg", path);
    EXPECT_EQ(Load(), Loaded("", "-"));
    EXPECT_EQ(SaveError(), "");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(Contents(dotfiles / "Timer.reg"), kAfter);
}

TEST_F(SettingsFile, ADamagedFileAtTheEndOfALinkIsKeptBesideIt) {
    const fs::path dotfiles = folder / "dotfiles";
    fs::create_directories(dotfiles);
    Store("garbage", dotfiles / "Timer.reg");
    fs::create_symlink(dotfiles / "Timer.reg", path);
    EXPECT_EQ(Load().first, Problem("is not a registry file: it does not begin with REGEDIT4"));
    EXPECT_EQ(SaveError(), "");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(Contents(dotfiles / "Timer.reg.bak"), "garbage");
    EXPECT_EQ(Contents(dotfiles / "Timer.reg"), kAfter);
}

// The values go in one replace of the file: one temporary file written and made durable,
// one rename, and the folder synced so that the rename lasts.
TEST_F(SettingsFile, ASaveIsOneAtomicReplace) {
    Store(kBefore);
    FaultySystemCalls calls;
    EXPECT_EQ(SaveError(calls), "");
    EXPECT_EQ(Contents(path), kAfter);
    EXPECT_EQ(calls.Count(Call::Rename), 1);
    EXPECT_EQ(calls.Count(Call::Write), 1);
    EXPECT_EQ(calls.Count(Call::Fsync), 2);
}

struct Adversity {
    const char* name;
    std::function<void(FaultySystemCalls&)> arrange;
};

void PrintTo(const Adversity& row, std::ostream* out) {
    *out << row.name;
}

class SavesThatSucceed : public SettingsFile, public ::testing::WithParamInterface<Adversity> {};

TEST_P(SavesThatSucceed, LeaveTheNewFileAndNothingElse) {
    Store(kBefore);
    FaultySystemCalls calls;
    GetParam().arrange(calls);
    EXPECT_EQ(SaveError(calls), "");
    EXPECT_EQ(Contents(path), kAfter);
    EXPECT_EQ(Names(path.parent_path()), std::vector<std::string>{"Timer.reg"});
}

INSTANTIATE_TEST_SUITE_P(
    Despite, SavesThatSucceed,
    ::testing::Values(
        Adversity{"EveryCallInterruptedOnce",
                  [](FaultySystemCalls& calls) { calls.interruptEachCallOnce = true; }},
        Adversity{"WritesOf7BytesAtMost",
                  [](FaultySystemCalls& calls) { calls.mostBytesPerWrite = 7; }},
        Adversity{"AFolderThatCannotBeSynced",
                  [](FaultySystemCalls& calls) { calls.Fail(Call::Fsync, EINVAL, "Quorvane"); }},
        Adversity{"ALockHeldForAWhile",
                  [](FaultySystemCalls& calls) { calls.Fail(Call::Flock, EWOULDBLOCK, "", 5); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct Failure {
    const char* name;
    std::function<void(FaultySystemCalls&)> arrange;
    bool replaced; // the new file was in place before the failure
};

void PrintTo(const Failure& row, std::ostream* out) {
    *out << row.name;
}

class SavesThatFail : public SettingsFile, public ::testing::WithParamInterface<Failure> {};

TEST_P(SavesThatFail, NameTheFirstValueAndLeaveAWholeFile) {
    Store(kBefore);
    FaultySystemCalls calls;
    GetParam().arrange(calls);
    EXPECT_EQ(SaveError(calls), "Failed to set data for 'resetTime'");
    EXPECT_EQ(Contents(path), GetParam().replaced ? kAfter : kBefore);
    EXPECT_EQ(Names(path.parent_path()), std::vector<std::string>{"Timer.reg"});
}

INSTANTIATE_TEST_SUITE_P(
    When, SavesThatFail,
    ::testing::Values(
        Failure{"TheDiskIsFull",
                [](FaultySystemCalls& calls) { calls.Fail(Call::Write, ENOSPC, ".tmp"); }, false},
        Failure{"AWriteTakesNothing", [](FaultySystemCalls& calls) { calls.mostBytesPerWrite = 0; },
                false},
        Failure{"TheFileCannotBeSynced",
                [](FaultySystemCalls& calls) { calls.Fail(Call::Fsync, EIO, ".tmp"); }, false},
        Failure{"ClosingTheFileFails",
                [](FaultySystemCalls& calls) { calls.Fail(Call::Close, EIO, ".tmp"); }, false},
        Failure{"TheRenameFails",
                [](FaultySystemCalls& calls) { calls.Fail(Call::Rename, EACCES, "Timer.reg"); },
                false},
        Failure{"TheTemporaryFileCannotBeMade",
                [](FaultySystemCalls& calls) { calls.Fail(Call::Open, EACCES, ".tmp"); }, false},
        Failure{"TheFileSystemHasNoLocks",
                [](FaultySystemCalls& calls) { calls.Fail(Call::Flock, ENOLCK); }, false},
        Failure{"TheFolderCannotBeSynced",
                [](FaultySystemCalls& calls) { calls.Fail(Call::Fsync, EIO, "Quorvane"); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, AFileThatCannotBeReadIsReportedWithTheSystemsReason) {
    Store(kBefore);
    struct Case {
        Call call;
        int error;
        const char* reason;
    };
    for (const Case& failing : {Case{Call::Read, EIO, "Input/output error"},
                                Case{Call::Open, EACCES, "Permission denied"},
                                Case{Call::Lstat, EACCES, "Permission denied"}}) {
        FaultySystemCalls calls;
        calls.Fail(failing.call, failing.error, "Timer.reg");
        EXPECT_EQ(Load(calls).first, Problem(std::string("cannot be read: ") + failing.reason));
    }
    FaultySystemCalls interrupted;
    interrupted.interruptEachCallOnce = true;
    EXPECT_EQ(Load(interrupted), Loaded("", "1"));
}

TEST_F(SettingsFile, AWriterThatKeepsTheLockMakesTheSaveGiveUpAndLeaveTheFile) {
    Store(kBefore);
    const int held = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    FaultySystemCalls calls;
    EXPECT_EQ(SaveError(calls), Problem("stayed locked by another program for 3 seconds; it "
                                        "was left as it was"));
    EXPECT_GE(calls.slept, std::chrono::seconds(3));
    EXPECT_EQ(Contents(path), kBefore);
    ::close(held);
    EXPECT_EQ(SaveError(calls), "");
    EXPECT_EQ(Contents(path), kAfter);
}

TEST_F(SettingsFile, AKeyMadeByTheSaveWhenTheLockIsHeldFailsTheSameWay) {
    const int held = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    FaultySystemCalls calls;
    EXPECT_EQ(SaveError(calls), Problem("stayed locked by another program for 3 seconds; it "
                                        "was left as it was"));
    EXPECT_FALSE(fs::exists(path));
    ::close(held);
}

} // namespace
} // namespace timer

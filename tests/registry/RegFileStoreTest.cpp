/*
 * Checks how settings are saved to and loaded from a registry text file on disk, through TRegistry
 * over a RegFileStore. The fixture puts each test's settings path in a private folder, and its
 * helpers reduce a save or a load to strings that a test can compare. Tests put a file, link or
 * other object in place, run a save or load through the real system calls or through
 * FaultySystemCalls, then look at the message, the file's exact bytes and the names left in the
 * folder. Tables of named rows feed the parameterized tests, and each row's function prepares the
 * disk or the faults before the save.
 */
#include "RegFileStore.h"
#include "Exceptions.h"
#include "FaultySystemCalls.h"
#include "PrivateFolder.h"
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

// The key as it is passed to OpenKey, with a leading backslash; the section header in the file is
// written without it.
constexpr std::string_view kKey = "\\SOFTWARE\\Quorvane\\Timer";
const std::string kHeader = "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Timer]\n";
const std::string kBefore = kHeader + "\"resetTime\"=\"1\"\n";
// The exact text after Save, whether it starts from kBefore, an empty file or no file: resetTime
// is replaced on its own line and itemIndex is added below it. That is why tests with different
// beginnings can compare with this one string.
const std::string kAfter = kHeader + "\"resetTime\"=\"2m30s\"\n\"itemIndex\"=dword:00000002\n";

// The error that loading meets first, or "" and the reset time read ("-" when no key).
using Loaded = std::pair<std::string, std::string>;

class SettingsFile : public ::testing::Test {
protected:
    // Makes the folder but not the file, so a test begins with no settings saved. A test that
    // needs the folder missing too removes it itself.
    void SetUp() override { fs::create_directories(path.parent_path()); }

    void Store(const std::string& text, const fs::path& file) const {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the caller goes on. Binary mode keeps the bytes as given.
        std::ofstream(file, std::ios::binary) << text;
    }
    void Store(const std::string& text) const { Store(text, path); }

    // A file that is missing or cannot be opened gives an empty string, the same as an empty file,
    // so existence has to be checked separately where it matters.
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
        // A directory iterator gives entries in no specified order; sorting lets the callers
        // compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Two values saved the way SaveSettings saves: the key opened or made, the values
    // stored when it is closed.
    void Save(SystemCalls& system = RealSystemCalls()) const {
        // The store is declared before the registry that works on it, so it is destroyed after it.
        RegFileStore store(path, system);
        TRegistry registry(store);
        registry.OpenKey(kKey, true);
        registry.WriteString("resetTime", "2m30s");
        registry.WriteInteger("itemIndex", 2);
        registry.CloseKey();
    }
    // Returns an empty string for a save that succeeds and otherwise the message of the registry
    // exception. Any other exception type passes through and fails the test.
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
            // The value is read only when the key opens, so "-" means no key at all, while an
            // error leaves the second string empty.
            return {{}, registry.OpenKey(kKey, false) ? registry.ReadString("resetTime") : "-"};
        } catch (const ERegistryException& error) {
            return {error.what(), {}};
        }
    }

    // The message names the settings path itself, even where that path is a link and the trouble
    // lies in the file it leads to.
    std::string Problem(const std::string& problem) const {
        return "The settings file " + path.string() + " " + problem;
    }
    // A row's text with "<folder>" standing for the settings folder.
    std::string InFolder(std::string text) const {
        const std::string mark = "<folder>";
        const std::string settingsFolder = path.parent_path().string();
        // The search resumes after the inserted folder rather than at its start, so inserted text
        // is never searched again and the loop ends. A row may hold the mark more than once, as
        // the warning about the unsynced folder does.
        for (auto at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + settingsFolder.size())) {
            text.replace(at, mark.size(), settingsFolder);
        }
        return text;
    }
    // What the box shows when a save fails: the usual text, the store's reason below it.
    static std::string SaveFailed(const std::string& reason) {
        // resetTime is named because Save writes it first, although the failure concerns the whole
        // file.
        return "Failed to set data for 'resetTime'.\n" + reason;
    }

    // Members are initialized in the order they are declared, and each of these is built from the
    // one before, so the order must stay.
    const PrivateFolder privateFolder{"timer-store"};
    const fs::path folder = privateFolder.Path();
    const fs::path path = folder / "Quorvane" / "Timer.reg";
};

// Whatever sits at the settings path that is not a registry file of a sensible size is
// reported without being opened or read whole, and moved aside by the next save.
struct Hostile {
    const char* name;
    // Called with the settings path while nothing is there yet but its folder exists.
    std::function<void(const fs::path& path)> make;
    // The end of the expected message, which Problem puts after the path.
    const char* problem;
    // The type of the entry found at the .bak name itself, with a link not followed.
    fs::file_type keptAs;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const Hostile& row, std::ostream* out) {
    *out << row.name;
}

// SettingsFile already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class HostileFiles : public SettingsFile, public ::testing::WithParamInterface<Hostile> {};

TEST_P(HostileFiles, AreReportedWithTheirPathAndKeptAsideByTheNextSave) {
    GetParam().make(path);
    // Loading must decide from the kind and size of the entry: opening a pipe for reading can
    // block until a writer comes, and reading /dev/zero never reaches an end.
    EXPECT_EQ(Load().first, Problem(GetParam().problem));
    EXPECT_EQ(SaveError(), "");
    EXPECT_EQ(Contents(path), kAfter);
    fs::path kept = path;
    kept += ".bak";
    // symlink_status looks at the entry and not at its target, which shows that the link was moved
    // and not something it led to. For the link that loops, following it would only give an error.
    EXPECT_EQ(fs::symlink_status(kept).type(), GetParam().keptAs);
    // The file moved aside must not get in the way of the next load, which reads the new values.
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
                    // The file begins with a valid first line, so its size is the one reason to
                    // refuse it: 50 * 1024 * 1024 = 52428800 bytes, the number in the message.
                    std::ofstream(path) << "REGEDIT4\n";
                    fs::resize_file(path, 50 * 1024 * 1024);
                },
                "is too large to be one: 52428800 bytes", fs::file_type::regular},
        Hostile{"LinkThatLeadsToItself",
                [](const fs::path& path) {
                    // Two links that name each other: Timer.reg leads to Timer.reg.other and that
                    // back to Timer.reg. The targets are relative, so they are resolved in the
                    // folder that holds the links.
                    fs::create_symlink("Timer.reg.other", path);
                    fs::create_symlink("Timer.reg", path.string() + ".other");
                },
                "cannot be read: Too many levels of symbolic links", fs::file_type::symlink}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, ALinkToTheFileIsReadAndWrittenThroughAndStays) {
    const fs::path dotfiles = folder / "dotfiles";
    fs::create_directories(dotfiles);
    Store(kBefore, dotfiles / "Timer.reg");
    // A save puts a new file in the old one's place, so the permissions set here last only if the
    // new file is given them.
    fs::permissions(dotfiles / "Timer.reg", fs::perms::owner_read | fs::perms::owner_write);
    // The target is relative to the folder of the link, not to the working directory, so a store
    // that follows the link has to resolve it from there.
    fs::create_symlink("../dotfiles/Timer.reg", path);
    EXPECT_EQ(Load(), Loaded("", "1"));
    EXPECT_EQ(SaveError(), "");
    EXPECT_EQ(fs::read_symlink(path), "../dotfiles/Timer.reg");
    EXPECT_EQ(Contents(dotfiles / "Timer.reg"), kAfter);
    EXPECT_EQ(fs::status(dotfiles / "Timer.reg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // Neither folder may keep a temporary or a .bak file, the one with the link or the one with
    // its target.
    EXPECT_EQ(Names(dotfiles), std::vector<std::string>{"Timer.reg"});
    EXPECT_EQ(Names(path.parent_path()), std::vector<std::string>{"Timer.reg"});
}

TEST_F(SettingsFile, ALinkToNothingYetIsAFirstRunAndTheSaveMakesWhatItLeadsTo) {
    const fs::path dotfiles = folder / "dotfiles";
    fs::create_directories(dotfiles);
    fs::create_symlink(dotfiles / "Timer.reg", path);
    // A link whose target does not exist counts as no key, not as an error.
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
    // The damaged file is moved aside in the folder of the link's target, under the target's name,
    // and the link still leads to the new file.
    EXPECT_EQ(Contents(dotfiles / "Timer.reg.bak"), "garbage");
    EXPECT_EQ(Contents(dotfiles / "Timer.reg"), kAfter);
}

TEST_F(SettingsFile, ALinkIntoAFolderNotThereYetHasTheFolderMadeOrNamedWithTheReason) {
    const fs::path dotfiles = folder / "dotfiles";
    fs::create_symlink(dotfiles / "timer" / "Timer.reg", path);
    FaultySystemCalls refused;
    // The fault matches the outer missing folder, which has to be made before the "timer" folder
    // inside it. The message therefore names dotfiles, and nothing has been made when the save
    // gives up.
    refused.Fail(Call::Mkdir, EACCES, "dotfiles");
    EXPECT_EQ(SaveError(refused),
              SaveFailed(dotfiles.string() + " cannot be made: Permission denied"));
    EXPECT_FALSE(fs::exists(dotfiles));
    // The same save without the fault makes both missing levels and then the file, with the link
    // left in place.
    EXPECT_EQ(SaveError(), "");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(Contents(dotfiles / "timer" / "Timer.reg"), kAfter);
}

// The values go in one replace of the file, the first time too, when the key is made with
// them: one temporary file written and made durable, one rename, and the folder synced so
// that the rename lasts.
struct Before {
    const char* name;
    const char* text; // nullptr: no file and no folder yet
};

void PrintTo(const Before& row, std::ostream* out) {
    *out << row.name;
}

class Saves : public SettingsFile, public ::testing::WithParamInterface<Before> {};

TEST_P(Saves, AreOneAtomicReplace) {
    if (GetParam().text == nullptr) {
        // Undoes SetUp, so that the save has to make the folder as well.
        fs::remove_all(path.parent_path());
    } else {
        Store(GetParam().text);
    }
    FaultySystemCalls calls;
    EXPECT_EQ(SaveError(calls), "");
    EXPECT_EQ(Contents(path), kAfter);
    EXPECT_EQ(calls.Count(Call::Rename), 1);
    EXPECT_EQ(calls.Count(Call::Write), 1);
    // One sync for the temporary file and one for its folder. The count is the same at the first
    // run, when the folder is made too.
    EXPECT_EQ(calls.Count(Call::Fsync), 2);
}

// The row keeps a bare pointer into kBefore, which is valid because that string lives at namespace
// scope for the whole run.
INSTANTIATE_TEST_SUITE_P(Made, Saves,
                         ::testing::Values(Before{"OverASavedFile", kBefore.c_str()},
                                           Before{"OverAnEmptyFile", ""},
                                           Before{"AtTheFirstRun", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// However early the machine stops in the first save, the next start finds no key (a first
// run again) or the key with its values: never the key alone, which would fail every start.
TEST_F(SettingsFile, AFirstSaveStoppedAtAnyCallLeavesNoKeyOrTheKeyWithItsValues) {
    // Each round allows one more call than the last: in round 0 the first call already fails, in
    // round 1 the second. The rounds end at the first save that reports no error.
    for (int calls = 0;; ++calls) {
        fs::remove_all(path.parent_path());
        FaultySystemCalls stopping;
        stopping.callsBeforeTheStop = calls;
        const bool saved = SaveError(stopping).empty();
        // The load uses the real system, as a restarted machine would. After the stop the save can
        // no longer clean up, so a temporary file may still lie there and must not be taken for
        // the settings.
        const Loaded next = Load();
        EXPECT_TRUE(next == Loaded("", "-") || next == Loaded("", "2m30s"))
            << "stopped after " << calls << " calls: '" << next.first << "', '" << next.second
            << "'";
        // The successful round is checked as well before leaving. Leaving on a failure also keeps
        // a broken store from looping without end.
        if (saved || HasFailure()) {
            break;
        }
    }
}

struct Adversity {
    const char* name;
    // Sets the faults on a fresh FaultySystemCalls after the old file has been stored, so they
    // touch the save alone.
    std::function<void(FaultySystemCalls&)> arrange;
    const char* warning; // "<folder>" stands for the settings folder; "": none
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
    const std::string warning = InFolder(GetParam().warning);
    // The whole list is compared, so a second warning, or one where the row expects none, fails
    // the test too.
    EXPECT_EQ(calls.warnings,
              warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{warning});
}

// With interruption on, calls of one interruptible kind fail with EINTR and go through by turns,
// so each has to be repeated. At 7 bytes a write, the 101 bytes of kAfter need at least 15 writes.
// The sync faults match paths ending in "Quorvane", the folder, and not the temporary file: EINVAL
// there passes silently, while EIO gives a warning because the rename has already taken place. The
// lock is refused five times and then granted, with the waiting done on the simulated clock.
INSTANTIATE_TEST_SUITE_P(
    Despite, SavesThatSucceed,
    ::testing::Values(
        Adversity{"EveryCallInterruptedOnce",
                  [](FaultySystemCalls& calls) { calls.interruptEachCallOnce = true; }, ""},
        Adversity{"WritesOf7BytesAtMost",
                  [](FaultySystemCalls& calls) { calls.mostBytesPerWrite = 7; }, ""},
        Adversity{"AFolderThatCannotBeSynced",
                  [](FaultySystemCalls& calls) { calls.Fail(Call::Fsync, EINVAL, "Quorvane"); },
                  ""},
        Adversity{"AFolderThatFailsToSyncOnceTheFileIsInPlace",
                  [](FaultySystemCalls& calls) { calls.Fail(Call::Fsync, EIO, "Quorvane"); },
                  "The settings were saved in <folder>/Timer.reg, but its folder <folder> could "
                  "not be synced (Input/output error); a power loss soon could still undo the "
                  "save"},
        Adversity{"ALockHeldForAWhile",
                  [](FaultySystemCalls& calls) { calls.Fail(Call::Flock, EWOULDBLOCK, "", 5); },
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever has the temporary file's name when a save begins goes out of its way: a file a
// writer that died left is removed, anything else is kept aside.
struct Leftover {
    const char* name;
    std::function<void(const fs::path& temp)> make;
    // Listed in sorted order, as Names returns them.
    std::vector<std::string> names; // in the folder after the save
};

void PrintTo(const Leftover& row, std::ostream* out) {
    *out << row.name;
}

class StaleTemporaries : public SettingsFile, public ::testing::WithParamInterface<Leftover> {};

TEST_P(StaleTemporaries, GiveWayToTheSave) {
    Store(kBefore);
    // The leftover takes the very name the save uses for its temporary file, the settings path
    // with .tmp added.
    GetParam().make(path.string() + ".tmp");
    EXPECT_EQ(SaveError(), "");
    EXPECT_EQ(Contents(path), kAfter);
    EXPECT_EQ(Names(path.parent_path()), GetParam().names);
}

// The folder holds a file, so it cannot simply be removed as an empty one could. The link leads to
// the root folder, and it is the link that has to be moved, not what it points to.
INSTANTIATE_TEST_SUITE_P(
    Named, StaleTemporaries,
    ::testing::Values(
        Leftover{"AFileOfAWriterThatDied",
                 [](const fs::path& temp) { std::ofstream(temp) << "REGEDIT4\n\"half"; },
                 {"Timer.reg"}},
        Leftover{"AFolder",
                 [](const fs::path& temp) {
                     fs::create_directory(temp);
                     std::ofstream(temp / "inside") << "kept";
                 },
                 {"Timer.reg", "Timer.reg.tmp.bak"}},
        Leftover{"ANamedPipe",
                 [](const fs::path& temp) { ::mkfifo(temp.c_str(), 0600); },
                 {"Timer.reg", "Timer.reg.tmp.bak"}},
        Leftover{"ALinkToAFolder",
                 [](const fs::path& temp) { fs::create_directory_symlink("/", temp); },
                 {"Timer.reg", "Timer.reg.tmp.bak"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Failure {
    const char* name;
    std::function<void(FaultySystemCalls&)> arrange;
    const char* reason; // "<folder>" stands for the settings folder
};

void PrintTo(const Failure& row, std::ostream* out) {
    *out << row.name;
}

class SavesThatFail : public SettingsFile, public ::testing::WithParamInterface<Failure> {};

TEST_P(SavesThatFail, NameTheFirstValueAndWhyAndLeaveTheFileAsItWas) {
    Store(kBefore);
    FaultySystemCalls calls;
    GetParam().arrange(calls);
    // The values are stored together, so a fault at any step is reported under the first value's
    // name, with the store's reason on the line below.
    EXPECT_EQ(SaveError(calls), SaveFailed(InFolder(GetParam().reason)));
    EXPECT_EQ(Contents(path), kBefore);
    // A failed save also has to remove its temporary file, and it makes no .bak.
    EXPECT_EQ(Names(path.parent_path()), std::vector<std::string>{"Timer.reg"});
}

// The end of the path picks the step that fails: ".tmp" the temporary file, "Timer.reg" the target
// of the rename, and the empty end of the lock fault matches any path. A write limit of 0 returns
// zero bytes without an error number, so a loop that merely tried again would never end. The
// failing close still closes the real descriptor before it reports the error.
INSTANTIATE_TEST_SUITE_P(
    When, SavesThatFail,
    ::testing::Values(
        Failure{"TheDiskIsFull",
                [](FaultySystemCalls& calls) { calls.Fail(Call::Write, ENOSPC, ".tmp"); },
                "<folder>/Timer.reg.tmp cannot be written: No space left on device"},
        Failure{"AWriteTakesNothing", [](FaultySystemCalls& calls) { calls.mostBytesPerWrite = 0; },
                "<folder>/Timer.reg.tmp cannot be written: the system took none of its bytes"},
        Failure{"TheFileCannotBeSynced",
                [](FaultySystemCalls& calls) { calls.Fail(Call::Fsync, EIO, ".tmp"); },
                "<folder>/Timer.reg.tmp cannot be written: Input/output error"},
        Failure{"ClosingTheFileFails",
                [](FaultySystemCalls& calls) { calls.Fail(Call::Close, EIO, ".tmp"); },
                "<folder>/Timer.reg.tmp cannot be written: Input/output error"},
        Failure{"TheRenameFails",
                [](FaultySystemCalls& calls) { calls.Fail(Call::Rename, EACCES, "Timer.reg"); },
                "<folder>/Timer.reg cannot be replaced: Permission denied"},
        Failure{"TheTemporaryFileCannotBeMade",
                [](FaultySystemCalls& calls) { calls.Fail(Call::Open, EACCES, ".tmp"); },
                "<folder>/Timer.reg.tmp cannot be made: Permission denied"},
        Failure{"TheFileSystemHasNoLocks",
                [](FaultySystemCalls& calls) { calls.Fail(Call::Flock, ENOLCK); },
                "<folder> cannot be locked: No locks available"}),
    [](const auto& info) { return std::string(info.param.name); });

// The writer never writes what the reader refuses. A file that lines the program does not
// know have filled to the limit is read; the save that would take it past the limit keeps it
// whole beside a new file, so that the next start reads the settings and nothing is lost.
TEST_F(SettingsFile, AFileFilledToTheLimitIsReadAndASaveThatWouldPassItBeginsANewOne) {
    std::string full = kBefore + "; ";
    // The comment line is filled with 'x' until the file is exactly at the limit: 70 bytes of
    // kBefore and 2 of "; " leave 1048576 - 72 - 1 = 1048503, the 1 being the line end.
    full += std::string(RegFileStore::kLargestFile - full.size() - 1, 'x') + "\n";
    ASSERT_EQ(full.size(), RegFileStore::kLargestFile);
    Store(full);
    // The limit is inclusive: a file of exactly that size is still read.
    EXPECT_EQ(Load(), Loaded("", "1"));
    FaultySystemCalls calls;
    // The save would add 31 bytes, 4 for the longer reset time and 27 for the itemIndex line.
    // Beginning a new file is a success with a warning, not an error.
    EXPECT_EQ(SaveError(calls), "");
    EXPECT_EQ(Load(), Loaded("", "2m30s"));
    EXPECT_EQ(Contents(path), kAfter);
    EXPECT_EQ(Contents(path.string() + ".bak"), full);
    EXPECT_EQ(calls.warnings, std::vector<std::string>{
                                  Problem("would have grown past 1048576 bytes; it was kept as " +
                                          path.string() + ".bak and a new one begun")});
}

TEST_F(SettingsFile, ValuesTooLargeForAnyFileAreRefusedAndTheFileLeftAsItWas) {
    Store(kBefore);
    RegFileStore store(path);
    TRegistry registry(store);
    registry.OpenKey(kKey, true);
    registry.WriteString("resetTime", std::string(RegFileStore::kLargestFile, '1'));
    // The size of a file with nothing but the key and this value: 54 + 15 + 1048576 = 1048645
    // bytes. Even a new file could not hold it, so moving the old one aside would gain nothing and
    // it stays in place.
    const std::size_t size =
        kHeader.size() + std::string("\"resetTime\"=\"\"\n").size() + RegFileStore::kLargestFile;
    try {
        // The error is expected here and not from WriteString, since the values are stored when
        // the key is closed.
        registry.CloseKey();
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& error) {
        EXPECT_EQ(error.what(), SaveFailed(Problem("would be " + std::to_string(size) +
                                                   " bytes, more than the 1048576 it may hold; "
                                                   "it was left as it was")));
    }
    EXPECT_EQ(Contents(path), kBefore);
}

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
        // A new object for each case, so that the faults of one do not carry over to the next.
        FaultySystemCalls calls;
        calls.Fail(failing.call, failing.error, "Timer.reg");
        EXPECT_EQ(Load(calls).first, Problem(std::string("cannot be read: ") + failing.reason));
    }
    FaultySystemCalls interrupted;
    // An interrupted call is not a failure: the load repeats it and reads the value as usual.
    interrupted.interruptEachCallOnce = true;
    EXPECT_EQ(Load(interrupted), Loaded("", "1"));
}

TEST_F(SettingsFile, AWriterThatKeepsTheLockMakesTheSaveGiveUpAndLeaveTheFile) {
    Store(kBefore);
    // flock locks belong to the open file description, so this second opening of the folder
    // conflicts with the store's own even within one process and can play the other program. The
    // lock is on the folder, whose identity stays the same when a rename puts a new file under the
    // settings name.
    const int held = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    FaultySystemCalls calls;
    EXPECT_EQ(SaveError(calls), SaveFailed(Problem("stayed locked by another program for 3 "
                                                   "seconds; it was left as it was")));
    // The time is simulated: Sleep only adds to this total and Now is computed from it, so the
    // test does not really wait three seconds.
    EXPECT_GE(calls.slept, std::chrono::seconds(3));
    EXPECT_EQ(Contents(path), kBefore);
    ::close(held);
    // Closing the descriptor released the lock, so the same save now goes through. The simulated
    // clock runs on from the first attempt, and the new wait is measured from there.
    EXPECT_EQ(SaveError(calls), "");
    EXPECT_EQ(Contents(path), kAfter);
}

TEST_F(SettingsFile, AKeyMadeByTheSaveWhenTheLockIsHeldFailsTheSameWay) {
    const int held = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    FaultySystemCalls calls;
    // The message is the one for an existing file and again names resetTime, so making the key has
    // to wait for the same store of values that needs the lock.
    EXPECT_EQ(SaveError(calls), SaveFailed(Problem("stayed locked by another program for 3 "
                                                   "seconds; it was left as it was")));
    // Giving up must not leave a file behind, not even one with the key alone, so the next start
    // is still a first run.
    EXPECT_FALSE(fs::exists(path));
    ::close(held);
}

} // namespace
} // namespace timer

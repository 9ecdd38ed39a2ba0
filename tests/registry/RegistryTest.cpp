/*
 * Checks a registry kept in a text file, from the format up to whole processes. The first tests
 * work in memory: values are written into a RegFile and its text compared, or text is parsed and
 * single values looked up. The fixture tests then run TRegistry over a RegFileStore in a private
 * folder, where separate registries share data only by way of the file. The last tests start the
 * REGISTRY_WRITER program as child processes, and look at the file after kills, a refused write
 * and two writers at once.
 */
#include "Registry.h"
#include "Exceptions.h"
#include "PrivateFolder.h"
#include "RegFileFormat.h"
#include "RegFileStore.h"
#include "RowName.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace timer {
namespace {

namespace fs = std::filesystem;

// Has no root and no leading backslash; in the file text the same key stands under
// HKEY_CURRENT_USER.
constexpr std::string_view kKey = "SOFTWARE\\Quorvane\\Timer";

// The data includes the closing zero byte, so "5" is two bytes and a comparison also checks that
// the terminator came back.
RegValue String(std::string_view text) {
    return {kRegSz, std::string(text) + '\0'};
}
// Puts the low byte first whatever the host's byte order: 2 becomes 02 00 00 00.
RegValue Dword(std::uint32_t bits) {
    return {kRegDword,
            std::string{static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8 & 0xFF),
                        static_cast<char>(bits >> 16 & 0xFF),
                        static_cast<char>(bits >> 24 & 0xFF)}};
}

TEST(RegFile, EveryStringWithoutAZeroByteRoundTripsByteForByte) {
    std::string all;
    // Starts at 1 because a zero byte ends a string value. The counter is an int so that it can
    // reach 256 and end the loop.
    for (int byte = 1; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    // The second text holds a backslash followed by the letter n, which must not come back as a
    // line break; the fourth ends in a backslash, which unescaped would swallow the closing quote.
    for (const std::string& text : {all, std::string("a\\n\"\\"), std::string("\r\n\\"),
                                    std::string("trailing\\"), std::string()}) {
        RegFile file = RegFile::Empty();
        file.Write(kKey, "resetTime", String(text));
        const auto reread = RegFile::Parse(file.Text());
        ASSERT_TRUE(reread);
        const RegLookup found = reread->Read(kKey, "resetTime");
        ASSERT_EQ(found.state, RegLookup::State::Found);
        EXPECT_EQ(found.value, String(text));
    }
}

struct Line {
    const char* row;
    const char* name;
    RegValue value;
    const char* text;
};

// GoogleTest finds this by argument type and prints the text in failures instead of the raw bytes
// of the struct.
void PrintTo(const Line& l, std::ostream* os) {
    *os << l.text;
}

class ValueLines : public testing::TestWithParam<Line> {};

// Writing and parsing are each held to the same literal text, so a mistake made alike in both
// directions cannot cancel out as it could in a round trip.
TEST_P(ValueLines, AreWrittenAndReadInTheExportForm) {
    const Line& line = GetParam();
    const std::string header = "REGEDIT4\n\n[HKEY_CURRENT_USER\\" + std::string(kKey) + "]\n";
    RegFile written = RegFile::Empty();
    written.Write(kKey, line.name, line.value);
    EXPECT_EQ(written.Text(), header + line.text + "\n");
    const auto file = RegFile::Parse(header + line.text + "\n");
    ASSERT_TRUE(file);
    const RegLookup found = file->Read(kKey, line.name);
    EXPECT_EQ(found.state, RegLookup::State::Found);
    EXPECT_EQ(found.value, line.value);
}

// Data with zero bytes is built with an explicit length, since a plain literal would stop at the
// first one: "a\0b\0\0" with length 5 gives 61,00,62,00,00. The row names contain spaces, which
// GoogleTest does not accept in test names, so they go through RowLabel.
INSTANTIATE_TEST_SUITE_P(
    Types, ValueLines,
    testing::Values(
        Line{"a string", "resetTime", String("2m30s"), "\"resetTime\"=\"2m30s\""},
        Line{"quotes and backslashes", "say \"hi\"", String("C:\\x"),
             "\"say \\\"hi\\\"\"=\"C:\\\\x\""},
        Line{"a dword", "itemIndex", Dword(2), "\"itemIndex\"=dword:00000002"},
        Line{"the largest dword", "itemIndex", Dword(0xFFFFFFFF), "\"itemIndex\"=dword:ffffffff"},
        Line{"bytes", "blob", {kRegBinary, std::string("\x01\xff", 2)}, "\"blob\"=hex:01,ff"},
        Line{"no bytes", "empty", {kRegBinary, ""}, "\"empty\"=hex:"},
        Line{"another type in hex",
             "multi",
             {7, std::string("a\0b\0\0", 5)},
             "\"multi\"=hex(7):61,00,62,00,00"},
        Line{"the default value", "", String("default"), "@=\"default\""}),
    [](const auto& info) { return RowLabel(info.param.row); });

struct Stored {
    const char* row;
    // Placed as it stands under the key's header; the test always looks up the value "v".
    const char* line;
    RegLookup::State state;
};

void PrintTo(const Stored& s, std::ostream* os) {
    *os << s.line;
}

class StoredLines : public testing::TestWithParam<Stored> {};

TEST_P(StoredLines, ReadAsFoundMissingOrUnreadable) {
    const auto file = RegFile::Parse(std::string("REGEDIT4\n[HKEY_CURRENT_USER\\") +
                                     std::string(kKey) + "]\n" + GetParam().line + "\n");
    // A bad value line does not fail the parse. The fault shows only when that value is read, so
    // the rest of the file stays usable.
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Read(kKey, "v").state, GetParam().state) << GetParam().line;
}

// A value marked as deleted with "-" counts as missing, not unreadable. The backslash at the end
// of a hex line joins it to the next one, and 123456789 is refused because a dword has at most
// eight hex digits.
INSTANTIATE_TEST_SUITE_P(
    Forms, StoredLines,
    testing::Values(
        Stored{"a continued hex line", "\"v\"=hex:01,\\\n  02", RegLookup::State::Found},
        Stored{"the name in another case", "\"V\"=\"any case\"", RegLookup::State::Found},
        Stored{"a deleted value", "\"v\"=-", RegLookup::State::Missing},
        Stored{"another name", "\"w\"=\"other\"", RegLookup::State::Missing},
        Stored{"a dword too long", "\"v\"=dword:123456789", RegLookup::State::Unreadable},
        Stored{"an empty dword", "\"v\"=dword:", RegLookup::State::Unreadable},
        Stored{"an unclosed string", "\"v\"=\"unclosed", RegLookup::State::Unreadable},
        Stored{"text after the string", "\"v\"=\"a\" tail", RegLookup::State::Unreadable},
        Stored{"a bad hex digit", "\"v\"=hex:1g", RegLookup::State::Unreadable},
        Stored{"a bad hex type", "\"v\"=hex(z):00", RegLookup::State::Unreadable},
        Stored{"an unquoted text", "\"v\"=text", RegLookup::State::Unreadable}),
    [](const auto& info) { return RowLabel(info.param.row); });

TEST(RegFile, OnlyTextsThatBeginWithTheSignatureAreRegistryFiles) {
    EXPECT_TRUE(RegFile::Parse("REGEDIT4\r\n"));
    // The three leading bytes are the UTF-8 byte order mark, which may stand before the signature.
    EXPECT_TRUE(RegFile::Parse("\xEF\xBB\xBFREGEDIT4\n"));
    EXPECT_FALSE(RegFile::Parse("Windows Registry Editor Version 5.00\n"));
    EXPECT_FALSE(RegFile::Parse("<xml/>"));
}

TEST(RegFile, WritingKeepsEverythingElseAsItWas) {
    const std::string before =
        "REGEDIT4\r\n\r\n; note\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Timer]\r\n"
        "\"resetTime\"=\"1\"\r\n\"unknown\"=hex(5):00\r\n\r\n[HKEY_CURRENT_USER\\Other]\r\n"
        "\"x\"=\"y\"\r\n";
    RegFile file = *RegFile::Parse(before);
    // Names match without regard to case, so this replaces the "resetTime" line where it stands
    // and takes over the new spelling.
    file.Write(kKey, "RESETTIME", String("2"));
    // A new value goes after the key's last value and before the blank line that separates the
    // next key, with the file's own CRLF line ends.
    file.Write(kKey, "itemIndex", Dword(1));
    EXPECT_EQ(file.Text(),
              "REGEDIT4\r\n\r\n; note\r\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Timer]\r\n"
              "\"RESETTIME\"=\"2\"\r\n\"unknown\"=hex(5):00\r\n\"itemIndex\"=dword:00000001\r\n"
              "\r\n[HKEY_CURRENT_USER\\Other]\r\n\"x\"=\"y\"\r\n");
}

class RegistryOnFile : public testing::Test {
protected:
    // Each call makes a new store on the same path, so a second registry in a test sees what the
    // first one left in the file.
    TRegistry Registry() const { return TRegistry(std::make_unique<RegFileStore>(path)); }

    // The stream is a temporary that closes at the end of its statement, so the whole text is in
    // the file on return.
    void Store(const std::string& text) const {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Gives an empty string when the file does not exist, which ExpectWhole relies on.
    std::string Contents(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Members are initialised in order of declaration, and each path here is built from the one
    // before, so the order must stay. The "Quorvane" folder does not exist until a test or a write
    // makes it.
    const PrivateFolder privateFolder{"timer-registry"};
    const fs::path folder = privateFolder.Path();
    const fs::path path = folder / "Quorvane" / "Timer.reg";
};

TEST_F(RegistryOnFile, ValuesKeepTheirTypes) {
    {
        TRegistry registry = Registry();
        // Without the create flag, a missing key gives false and not an exception.
        EXPECT_FALSE(registry.OpenKey("\\SOFTWARE\\Quorvane\\Timer", false));
        ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Quorvane", true));
        // With no leading backslash the path is relative to the key already open, and the trailing
        // backslash is dropped from the current path.
        ASSERT_TRUE(registry.OpenKey("Timer\\", true));
        EXPECT_EQ(registry.CurrentPath(), "SOFTWARE\\Quorvane\\Timer");
        registry.WriteString("text", "5");
        registry.WriteInteger("number", -1);
    }
    TRegistry registry = Registry();
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Quorvane\\Timer", false));
    EXPECT_EQ(registry.ReadString("text"), "5");
    EXPECT_EQ(registry.ReadInteger("number"), -1);
    // A missing string reads as empty, while a missing integer throws, as the last row below
    // expects.
    EXPECT_EQ(registry.ReadString("missing"), "");
    struct Failure {
        // Held as a function so that the call runs inside the try block of the loop and not while
        // the table is built.
        std::function<void()> read;
        const char* message;
    };
    for (const Failure& failure :
         {Failure{[&] { registry.ReadInteger("text"); }, "Invalid data type for 'text'"},
          Failure{[&] { registry.ReadString("number"); }, "Invalid data type for 'number'"},
          Failure{[&] { registry.ReadInteger("missing"); }, "Failed to get data for 'missing'"}}) {
        try {
            failure.read();
            ADD_FAILURE() << "no error: " << failure.message;
        } catch (const ERegistryException& error) {
            EXPECT_STREQ(error.what(), failure.message);
        }
    }
}

TEST_F(RegistryOnFile, NoKeyOpenMeansNothingCanBeWritten) {
    TRegistry registry = Registry();
    try {
        registry.WriteString("resetTime", "1");
        FAIL();
    } catch (const ERegistryException& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'resetTime'");
    }
}

TEST_F(RegistryOnFile, ADamagedFileIsReportedWithItsPathAndKeptAtTheNextWrite) {
    Store("garbage");
    fs::create_directories(path.parent_path());
    // Takes the first backup name, so the damaged file has to be kept under the next one,
    // ".bak.1".
    std::ofstream(path.string() + ".bak") << "an older backup";
    TRegistry reader = Registry();
    try {
        reader.OpenKey("\\SOFTWARE\\Quorvane\\Timer", false);
        FAIL();
    } catch (const ERegistryException& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
    TRegistry writer = Registry();
    // Opening for writing succeeds on the same damaged file that made the reader throw.
    ASSERT_TRUE(writer.OpenKey("\\SOFTWARE\\Quorvane\\Timer", true));
    writer.WriteString("resetTime", "3");
    writer.CloseKey();
    EXPECT_EQ(Contents(path.string() + ".bak"), "an older backup");
    EXPECT_EQ(Contents(path.string() + ".bak.1"), "garbage");
    EXPECT_TRUE(Contents(path).starts_with("REGEDIT4\n"));
}

TEST_F(RegistryOnFile, AnUnreadableFileIsReported) {
    // A folder in the file's place cannot be read even by root, whom permission bits would not
    // stop.
    fs::create_directories(path);
    TRegistry registry = Registry();
    EXPECT_THROW(registry.OpenKey("\\SOFTWARE\\Quorvane\\Timer", false), ERegistryException);
}

// A writer process; held to the folders' permissions when asked and we are root, since
// root writes into read-only folders all the same. It stays root without the capabilities
// that override them, rather than becoming another user, who could not reach a private
// temporary folder (TMPDIR of mode 0700) at all.
pid_t StartWriter(const fs::path& file, const char* name, const char* count,
                  bool heldToPermissions = false, const fs::path& errors = {}) {
    const pid_t child = ::fork();
    // The child leaves only through exec or _exit, so it never returns into the test run or
    // flushes the parent's buffered output a second time.
    if (child == 0) {
        // Done before exec, because the new program inherits the open descriptor.
        if (!errors.empty() && std::freopen(errors.c_str(), "w", stderr) == nullptr) {
            ::_exit(126);
        }
        if (heldToPermissions && ::geteuid() == 0) {
            // Both sets must lose these capabilities: when root executes a program, it regains
            // whatever is still in either the inheritable or the bounding set.
            const char* const overrides = "-dac_override,-dac_read_search";
            ::execlp("setpriv", "setpriv", "--inh-caps", overrides, "--bounding-set", overrides,
                     REGISTRY_WRITER, file.c_str(), name, count, nullptr);
        } else {
            ::execl(REGISTRY_WRITER, REGISTRY_WRITER, file.c_str(), name, count, nullptr);
        }
        ::_exit(127);
    }
    return child;
}

// Returns the raw wait status, not the exit code. Zero means a normal exit with code 0; other
// values need the WIFEXITED family of macros.
int WaitFor(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// The file as a reader finds it: absent, or a whole registry file whose values all read,
// and never the key without them.
void ExpectWhole(const std::string& text) {
    // No file yet, as when the kill came before the first save was done.
    if (text.empty()) {
        return;
    }
    const auto file = RegFile::Parse(text);
    // A failed ASSERT leaves only this function, so the caller has to check HasFailure itself.
    ASSERT_TRUE(file) << text;
    ASSERT_TRUE(text.ends_with('\n')) << text;
    if (!file->HasKey(kKey)) {
        return;
    }
    // The first two names follow from the name "writer" given to StartWriter, and must change with
    // it.
    for (const char* name : {"writer", "writerCount", "shared"}) {
        EXPECT_EQ(file->Read(kKey, name).state, RegLookup::State::Found) << text;
    }
}

// Writers killed at random moments: saving over and over into a file they share, or each
// making the file with its first save.
struct Killed {
    const char* name;
    const char* saves;         // each writer's, as registry_writer counts them
    bool firstSave;            // the folder is removed before each writer starts
    int mostDelayMicroseconds; // before the kill; a first save takes about 3 ms
};

void PrintTo(const Killed& row, std::ostream* out) {
    *out << row.name;
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second copy of that base.
class KilledWriters : public RegistryOnFile, public testing::WithParamInterface<Killed> {};

TEST_P(KilledWriters, LeaveAWholeFileAtAnyMoment) {
    // The fixed seed repeats the same delays in each run, though where a kill lands still depends
    // on scheduling.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, GetParam().mostDelayMicroseconds);
    for (int round = 0; round < 200; ++round) {
        // Otherwise the file stays, and each writer starts from what the killed one before it
        // left.
        if (GetParam().firstSave) {
            fs::remove_all(path.parent_path());
        }
        const pid_t child = StartWriter(path, "writer", GetParam().saves);
        ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        // The child must be gone before the file is read. Until this wait its process id cannot be
        // reused, so the kill is harmless even if the writer has already finished.
        WaitFor(child);
        ExpectWhole(Contents(path));
        if (HasFailure()) {
            return;
        }
    }
    // One ordinary save after all the kills must work and also clear away temporary files that
    // killed writers left.
    TRegistry registry = Registry();
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Quorvane\\Timer", true));
    registry.WriteString("after", "ok");
    registry.CloseKey();
    for (const auto& entry : fs::directory_iterator(path.parent_path())) {
        EXPECT_EQ(entry.path(), path) << "a temporary file was left behind";
    }
}

// Delays of up to 4000 microseconds run a little past a first save of about 3 ms, so kills can
// fall before, during and after it.
INSTANTIATE_TEST_SUITE_P(Saving, KilledWriters,
                         testing::Values(Killed{"OverAndOver", "0", false, 15000},
                                         Killed{"TheFirstTime", "1", true, 4000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RegistryOnFile, AReadOnlyFolderFailsTheWriteAndKeepsTheFile) {
    const std::string before = "REGEDIT4\n\n[HKEY_CURRENT_USER\\SOFTWARE\\Quorvane\\Timer]\n"
                               "\"writer\"=\"old\"\n";
    Store(before);
    // Without write permission on the folder, no temporary file can be made beside the registry
    // file.
    fs::permissions(path.parent_path(), fs::perms::owner_read | fs::perms::owner_exec |
                                            fs::perms::group_read | fs::perms::group_exec |
                                            fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Lies outside the read-only folder, so the child can still create it.
    const fs::path errors = folder / "errors.txt";
    const int status = WaitFor(StartWriter(path, "writer", "1", true, errors));
    // Restored before the assertions, since a failing ASSERT would return and leave the folder
    // read-only.
    fs::permissions(path.parent_path(), fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    // Differs from 126 and 127, which StartWriter's child uses when the writer could not be
    // started.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(Contents(errors), "Failed to set data for 'writer'.\n" + path.string() +
                                    ".tmp cannot be made: Permission denied");
    EXPECT_EQ(Contents(path), before);
}

TEST_F(RegistryOnFile, TwoWritersAtOnceLoseNothing) {
    // Both are started before either is waited for, so that their saves overlap. If one saved over
    // a file it had read before the other's save, the other's values would be lost.
    const pid_t first = StartWriter(path, "a", "150");
    const pid_t second = StartWriter(path, "b", "150");
    EXPECT_EQ(WaitFor(first), 0);
    EXPECT_EQ(WaitFor(second), 0);
    TRegistry registry = Registry();
    ASSERT_TRUE(registry.OpenKey("\\SOFTWARE\\Quorvane\\Timer", false));
    EXPECT_EQ(registry.ReadString("a"), "150");
    EXPECT_EQ(registry.ReadString("b"), "150");
    EXPECT_EQ(registry.ReadInteger("aCount"), 150);
    EXPECT_EQ(registry.ReadInteger("bCount"), 150);
    const std::string shared = registry.ReadString("shared");
    // Either writer may save last, but it must be that writer's final save: "a149" would mean that
    // a later one was lost.
    EXPECT_TRUE(shared == "a150" || shared == "b150") << shared;
}

} // namespace
} // namespace timer

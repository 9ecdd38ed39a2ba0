#include "RegFileStore.h"

#include "Exceptions.h"
#include "ProgramIdentity.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace timer {
namespace fs = std::filesystem;
namespace {

using namespace std::chrono_literals;

constexpr const char* kTempSuffix = ".tmp";
constexpr int kMostLinks = 40;
constexpr int kMostBackups = 1000;

// A call that a signal interrupted is made again.
template <typename Call> SysResult Retrying(Call&& call) {
    for (;;) {
        const SysResult result = call();
        if (result.error != EINTR) {
            return result;
        }
    }
}

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

// Why a write failed, naming the path it could not change.
std::string CannotBe(const fs::path& path, std::string_view change, std::string_view reason) {
    return path.string() + " cannot be " + std::string(change) + ": " + std::string(reason);
}

// Closes a descriptor when it goes out of scope, or when told, saying how that went.
class Descriptor {
public:
    Descriptor(SystemCalls& system, SysResult opened)
        : system_(system), fd_(opened.Failed() ? -1 : static_cast<int>(opened.value)) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            system_.Close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // A close that a signal interrupted has closed all the same, and is not made again.
    SysResult Close() {
        const SysResult closed = system_.Close(std::exchange(fd_, -1));
        return closed.error == EINTR ? SysResult{} : closed;
    }

private:
    SystemCalls& system_;
    int fd_;
};

std::string Kind(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "something other than a file";
}

// The end of the chain of symbolic links that starts at a path, and what is there.
struct Resolved {
    fs::path target;
    SysResult status; // of looking at the target; ENOENT when nothing is there
    struct stat info {};
};

Resolved Resolve(SystemCalls& system, const fs::path& path) {
    fs::path current = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        Resolved resolved{current, {}, {}};
        resolved.status = system.Lstat(current, resolved.info);
        if (resolved.status.Failed() || !S_ISLNK(resolved.info.st_mode)) {
            return resolved;
        }
        std::string target;
        if (const SysResult read = system.ReadLink(current, target); read.Failed()) {
            return {current, read, {}};
        }
        const fs::path next(target);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return {current, {-1, ELOOP}, {}};
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    const passwd* user = ::getpwuid(::getuid());
    return user != nullptr ? fs::path(user->pw_dir) : fs::path("/");
}

} // namespace

fs::path RegFileStore::DefaultPath() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const fs::path base = configHome != nullptr && fs::path(configHome).is_absolute()
                              ? fs::path(configHome)
                              : HomeFolder() / ".config";
    return base / identity::kSettingsFolder / identity::kSettingsFileName;
}

std::unique_ptr<RegistryStore> UserRegistryStore() {
    return std::make_unique<RegFileStore>(RegFileStore::DefaultPath());
}

// Only a regular file of a sensible size is opened: a device, a named pipe or a huge file
// at the path could otherwise block the program or fill its memory.
RegFileStore::Loaded RegFileStore::Load() const {
    const Resolved resolved = Resolve(system_, file_);
    Loaded loaded;
    loaded.target = resolved.target;
    const auto damaged = [&loaded](Damage damage, std::string reason) {
        loaded.damage = damage;
        loaded.reason = std::move(reason);
        return std::move(loaded);
    };
    if (resolved.status.error == ENOENT || resolved.status.error == ENOTDIR) {
        return loaded;
    }
    if (resolved.status.Failed()) {
        return damaged(Damage::Unreadable, ErrorText(resolved.status.error));
    }
    const auto notAFile = [&](mode_t mode) {
        return damaged(Damage::NotAFile,
                       resolved.target == file_
                           ? "it is " + Kind(mode)
                           : "it leads to " + resolved.target.string() + ", " + Kind(mode));
    };
    if (!S_ISREG(resolved.info.st_mode)) {
        return notAFile(resolved.info.st_mode);
    }
    if (static_cast<std::uintmax_t>(resolved.info.st_size) > kLargestFile) {
        return damaged(Damage::TooLarge, std::to_string(resolved.info.st_size) + " bytes");
    }
    const SysResult open = Retrying([&] {
        return system_.Open(resolved.target, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0);
    });
    if (open.error == ENOENT) {
        return loaded;
    }
    if (open.Failed()) {
        return damaged(Damage::Unreadable, ErrorText(open.error));
    }
    const Descriptor fd(system_, open);
    // It may have been swapped for something else since it was looked at.
    struct stat opened {};
    if (const SysResult status = system_.Fstat(fd.get(), opened); status.Failed()) {
        return damaged(Damage::Unreadable, ErrorText(status.error));
    }
    if (!S_ISREG(opened.st_mode)) {
        return notAFile(opened.st_mode);
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const SysResult got =
            Retrying([&] { return system_.Read(fd.get(), buffer, sizeof buffer); });
        if (got.Failed()) {
            return damaged(Damage::Unreadable, ErrorText(got.error));
        }
        if (got.value == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got.value));
        if (text.size() > kLargestFile) {
            return damaged(Damage::TooLarge,
                           "more than " + std::to_string(kLargestFile) + " bytes");
        }
    }
    if (text.empty()) {
        return loaded;
    }
    loaded.file = RegFile::Parse(text);
    if (!loaded.file) {
        return damaged(Damage::NotRegistry, "it does not begin with REGEDIT4");
    }
    loaded.mode = opened.st_mode & 07777;
    return loaded;
}

const RegFile& RegFileStore::Snapshot() {
    if (!snapshot_) {
        Loaded loaded = Load();
        const std::string file = "The settings file " + file_.string();
        switch (loaded.damage) {
        case Damage::Unreadable:
            throw ERegistryException(file + " cannot be read: " + loaded.reason);
        case Damage::NotAFile:
            throw ERegistryException(file + " is not a file: " + loaded.reason);
        case Damage::TooLarge:
            throw ERegistryException(file + " is too large to be one: " + loaded.reason);
        case Damage::NotRegistry:
            throw ERegistryException(file + " is not a registry file: " + loaded.reason);
        case Damage::None:
            break;
        }
        snapshot_ = loaded.file ? std::move(*loaded.file) : RegFile::Empty();
    }
    return *snapshot_;
}

bool RegFileStore::KeyExists(std::string_view key) {
    return Snapshot().HasKey(key);
}

bool RegFileStore::CreateKey(std::string_view key) {
    Loaded loaded = Load();
    RegFile file = loaded.file ? std::move(*loaded.file) : RegFile::Empty();
    file.AddKey(key);
    snapshot_ = std::move(file);
    return true;
}

RegLookup RegFileStore::ReadValue(std::string_view key, std::string_view name) {
    return Snapshot().Read(key, name);
}

RegStored RegFileStore::WriteValues(std::string_view key, const std::vector<RegWrite>& values) {
    const Step saved = Modify([&](RegFile& file) {
        file.AddKey(key);
        for (const RegWrite& write : values) {
            file.Write(key, write.name, write.value);
        }
    });
    return saved.Done() ? RegStored{values.size(), {}} : RegStored{0, saved.failure};
}

// Read, change and replace the file while holding the folder's lock, so that concurrent
// writers see each other's values.
RegFileStore::Step RegFileStore::Modify(const std::function<void(RegFile&)>& change) {
    const fs::path folder = FolderOf(file_);
    if (Step made = MakeFolders(folder); !made.Done()) {
        return made;
    }
    const SysResult opened =
        Retrying([&] { return system_.Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); });
    const Descriptor lock(system_, opened);
    if (!lock) {
        return {CannotBe(folder, "opened", ErrorText(opened.error))};
    }
    if (Step locked = WaitForLock(lock.get(), folder); !locked.Done()) {
        return locked;
    }
    const Loaded loaded = Load();
    RegFile file = loaded.file ? *loaded.file : RegFile::Empty();
    change(file);
    // What is in the way of the new file, kept aside just before it takes its place.
    std::optional<fs::path> inTheWay;
    fs::path target = loaded.target;
    bool grown = false;
    if (loaded.damage != Damage::None) {
        // A damaged file of ours is kept where it is found; anything else at the path (a
        // link to a device, a folder) is moved out of the way, never what it leads to.
        const bool ourFile =
            loaded.damage == Damage::NotRegistry || loaded.damage == Damage::TooLarge;
        target = ourFile ? loaded.target : file_;
        inTheWay = target;
    } else if (loaded.file && file.Text().size() > kLargestFile) {
        // Lines the program does not know have filled the file: it is kept whole beside the
        // new one, which holds only what is written now, as at a first save.
        grown = true;
        inTheWay = target;
        file = RegFile::Empty();
        change(file);
    }
    const std::string text = file.Text();
    if (text.size() > kLargestFile) {
        return {"The settings file " + file_.string() + " would be " + std::to_string(text.size()) +
                " bytes, more than the " + std::to_string(kLargestFile) +
                " it may hold; it was left as it was"};
    }
    if (Step made = MakeFolders(FolderOf(target)); !made.Done()) {
        return made;
    }
    fs::path temp = target;
    temp += kTempSuffix;
    if (Step cleared = ClearTemporary(temp); !cleared.Done()) {
        return cleared;
    }
    if (Step written = WriteTemporary(temp, text, loaded.mode); !written.Done()) {
        return written;
    }
    fs::path backup;
    if (inTheWay) {
        if (Step kept = KeepAside(*inTheWay, backup); !kept.Done()) {
            system_.Unlink(temp);
            return kept;
        }
    }
    if (const SysResult renamed = system_.Rename(temp, target); renamed.Failed()) {
        system_.Unlink(temp);
        return {CannotBe(target, "replaced", ErrorText(renamed.error))};
    }
    SyncFolder(FolderOf(target));
    if (grown) {
        system_.Warn("The settings file " + file_.string() + " would have grown past " +
                     std::to_string(kLargestFile) + " bytes; it was kept as " + backup.string() +
                     " and a new one begun");
    }
    snapshot_ = std::move(file);
    return {};
}

RegFileStore::Step RegFileStore::MakeFolders(const fs::path& folder) const {
    struct stat info {};
    if (!system_.Lstat(folder, info).Failed()) {
        return {};
    }
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (Step made = MakeFolders(folder.parent_path()); !made.Done()) {
            return made;
        }
    }
    const SysResult made = system_.Mkdir(folder, 0777);
    if (made.Failed() && made.error != EEXIST) {
        return {CannotBe(folder, "made", ErrorText(made.error))};
    }
    return {};
}

// Waits for the lock a while, then gives up rather than hang the program that is closing.
RegFileStore::Step RegFileStore::WaitForLock(int fd, const fs::path& folder) const {
    const auto deadline = system_.Now() + kLockTimeLimit;
    std::chrono::milliseconds pause = 1ms;
    for (;;) {
        const SysResult locked = system_.Flock(fd, LOCK_EX | LOCK_NB);
        if (!locked.Failed()) {
            return {};
        }
        if (locked.error == EINTR) {
            continue;
        }
        if (locked.error != EWOULDBLOCK) {
            return {CannotBe(folder, "locked", ErrorText(locked.error))};
        }
        if (system_.Now() >= deadline) {
            return {"The settings file " + file_.string() +
                    " stayed locked by another program for " +
                    std::to_string(kLockTimeLimit.count()) + " seconds; it was left as it was"};
        }
        system_.Sleep(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

// What is in the way is never overwritten: it moves aside to the first free "<name>.bak".
RegFileStore::Step RegFileStore::KeepAside(const fs::path& entry, fs::path& backup) const {
    for (int n = 0; n < kMostBackups; ++n) {
        backup = entry;
        backup += n == 0 ? ".bak" : ".bak." + std::to_string(n);
        struct stat info {};
        const SysResult there = system_.Lstat(backup, info);
        if (there.error == ENOENT) {
            const SysResult moved = system_.Rename(entry, backup);
            if (moved.Failed()) {
                return {CannotBe(entry, "moved aside", ErrorText(moved.error))};
            }
            return {};
        }
        if (there.Failed()) {
            return {CannotBe(backup, "looked at", ErrorText(there.error))};
        }
    }
    return {CannotBe(entry, "moved aside",
                     std::to_string(kMostBackups) + " are kept beside it already")};
}

// Holding the lock, a file of the temporary's name can only be one left by a writer that
// died, and goes; anything else there is kept aside like a settings path that holds it.
RegFileStore::Step RegFileStore::ClearTemporary(const fs::path& temp) const {
    struct stat info {};
    const SysResult there = system_.Lstat(temp, info);
    if (there.error == ENOENT) {
        return {};
    }
    if (there.Failed()) {
        return {CannotBe(temp, "looked at", ErrorText(there.error))};
    }
    if (!S_ISREG(info.st_mode)) {
        fs::path backup;
        return KeepAside(temp, backup);
    }
    const SysResult removed = system_.Unlink(temp);
    if (removed.Failed() && removed.error != ENOENT) {
        return {CannotBe(temp, "removed", ErrorText(removed.error))};
    }
    return {};
}

// The new text is made durable before it takes the file's name.
RegFileStore::Step RegFileStore::WriteTemporary(const fs::path& temp, const std::string& text,
                                                std::optional<mode_t> mode) const {
    const SysResult opened = Retrying([&] {
        return system_.Open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    });
    Descriptor fd(system_, opened);
    if (!fd) {
        return {CannotBe(temp, "made", ErrorText(opened.error))};
    }
    Step written = Fill(fd.get(), temp, text, mode);
    if (const SysResult closed = fd.Close(); written.Done() && closed.Failed()) {
        written = {CannotBe(temp, "written", ErrorText(closed.error))};
    }
    if (!written.Done()) {
        system_.Unlink(temp);
    }
    return written;
}

// Gives the open temporary file the settings file's permissions and the text, on disk.
RegFileStore::Step RegFileStore::Fill(int fd, const fs::path& temp, std::string_view text,
                                      std::optional<mode_t> mode) const {
    const auto failed = [&](std::string_view reason) {
        return Step{CannotBe(temp, "written", reason)};
    };
    if (mode) {
        if (const SysResult changed = system_.Fchmod(fd, *mode); changed.Failed()) {
            return failed(ErrorText(changed.error));
        }
    }
    while (!text.empty()) {
        const SysResult written =
            Retrying([&] { return system_.Write(fd, text.data(), text.size()); });
        if (written.Failed()) {
            return failed(ErrorText(written.error));
        }
        if (written.value == 0) {
            return failed("the system took none of its bytes");
        }
        text.remove_prefix(static_cast<std::size_t>(written.value));
    }
    const SysResult synced = Retrying([&] { return system_.Fsync(fd); });
    return synced.Failed() ? failed(ErrorText(synced.error)) : Step{};
}

// The rename lasts a crash only once the folder is on disk too. Some file systems cannot
// sync a folder at all (EINVAL); there the rename is as safe as it gets. Anywhere else the
// new file is in place all the same, so a failure here is told, not raised.
void RegFileStore::SyncFolder(const fs::path& folder) const {
    const SysResult opened =
        Retrying([&] { return system_.Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); });
    const Descriptor fd(system_, opened);
    const SysResult synced = fd ? Retrying([&] { return system_.Fsync(fd.get()); }) : opened;
    if (synced.Failed() && synced.error != EINVAL) {
        system_.Warn("The settings were saved in " + file_.string() + ", but its folder " +
                     folder.string() + " could not be synced (" + ErrorText(synced.error) +
                     "); a power loss soon could still undo the save");
    }
}

} // namespace timer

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
    if (loaded.damage == Damage::None && loaded.file && loaded.file->HasKey(key)) {
        snapshot_ = std::move(*loaded.file);
        return true;
    }
    return Finish(Modify([key](RegFile& file) { file.AddKey(key); }));
}

RegLookup RegFileStore::ReadValue(std::string_view key, std::string_view name) {
    return Snapshot().Read(key, name);
}

std::size_t RegFileStore::WriteValues(std::string_view key, const std::vector<RegWrite>& values) {
    const bool written = Finish(Modify([&](RegFile& file) {
        for (const RegWrite& write : values) {
            file.Write(key, write.name, write.value);
        }
    }));
    return written ? values.size() : 0;
}

bool RegFileStore::Finish(Outcome outcome) const {
    if (outcome == Outcome::Locked) {
        throw ERegistryException(
            "The settings file " + file_.string() + " stayed locked by another program for " +
            std::to_string(kLockTimeLimit.count()) + " seconds; it was left as it was");
    }
    return outcome == Outcome::Written;
}

// Read, change and replace the file while holding the folder's lock, so that concurrent
// writers see each other's values.
RegFileStore::Outcome RegFileStore::Modify(const std::function<void(RegFile&)>& change) {
    const fs::path folder = FolderOf(file_);
    if (!MakeFolders(folder)) {
        return Outcome::Failed;
    }
    const Descriptor lock(system_, Retrying([&] {
                              return system_.Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
                          }));
    if (!lock) {
        return Outcome::Failed;
    }
    if (const Outcome locked = Lock(lock.get()); locked != Outcome::Written) {
        return locked;
    }
    Loaded loaded = Load();
    fs::path target = loaded.target;
    if (loaded.damage != Damage::None) {
        // A damaged file of ours is kept where it is found; anything else at the path (a
        // link to a device, a folder) is moved out of the way, never what it leads to.
        const bool ourFile =
            loaded.damage == Damage::NotRegistry || loaded.damage == Damage::TooLarge;
        target = ourFile ? loaded.target : file_;
        if (!KeepAside(target)) {
            return Outcome::Failed;
        }
    }
    RegFile file = loaded.file ? std::move(*loaded.file) : RegFile::Empty();
    change(file);
    if (!Replace(target, file.Text(), loaded.mode)) {
        return Outcome::Failed;
    }
    snapshot_ = std::move(file);
    return Outcome::Written;
}

bool RegFileStore::MakeFolders(const fs::path& folder) const {
    struct stat info {};
    if (!system_.Lstat(folder, info).Failed()) {
        return true;
    }
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        !MakeFolders(folder.parent_path())) {
        return false;
    }
    const SysResult made = system_.Mkdir(folder, 0777);
    return !made.Failed() || made.error == EEXIST;
}

// Waits for the lock a while, then gives up rather than hang the program that is closing.
RegFileStore::Outcome RegFileStore::Lock(int folder) const {
    const auto deadline = system_.Now() + kLockTimeLimit;
    std::chrono::milliseconds pause = 1ms;
    for (;;) {
        const SysResult locked = system_.Flock(folder, LOCK_EX | LOCK_NB);
        if (!locked.Failed()) {
            return Outcome::Written;
        }
        if (locked.error == EINTR) {
            continue;
        }
        if (locked.error != EWOULDBLOCK) {
            return Outcome::Failed;
        }
        if (system_.Now() >= deadline) {
            return Outcome::Locked;
        }
        system_.Sleep(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

// The damaged entry is never overwritten: it moves aside to the first free "<name>.bak".
bool RegFileStore::KeepAside(const fs::path& entry) const {
    for (int n = 0; n < kMostBackups; ++n) {
        fs::path backup = entry;
        backup += n == 0 ? ".bak" : ".bak." + std::to_string(n);
        struct stat info {};
        const SysResult there = system_.Lstat(backup, info);
        if (there.error == ENOENT) {
            return !system_.Rename(entry, backup).Failed();
        }
        if (there.Failed()) {
            return false;
        }
    }
    return false;
}

// Holding the lock, a temporary file of the fixed name can only be one left by a writer
// that died; it is replaced. The new text is made durable before it takes the file's name.
bool RegFileStore::Replace(const fs::path& target, const std::string& text,
                           std::optional<mode_t> mode) const {
    fs::path temp = target;
    temp += kTempSuffix;
    system_.Unlink(temp);
    Descriptor fd(system_, Retrying([&] {
                      return system_.Open(
                          temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
                  }));
    if (!fd) {
        return false;
    }
    const bool written = (!mode || !system_.Fchmod(fd.get(), *mode).Failed()) &&
                         WriteAll(fd.get(), text) &&
                         !Retrying([&] { return system_.Fsync(fd.get()); }).Failed() &&
                         !fd.Close().Failed() && !system_.Rename(temp, target).Failed();
    if (!written) {
        system_.Unlink(temp);
        return false;
    }
    return SyncFolder(FolderOf(target));
}

bool RegFileStore::WriteAll(int fd, std::string_view text) const {
    while (!text.empty()) {
        const SysResult written =
            Retrying([&] { return system_.Write(fd, text.data(), text.size()); });
        if (written.Failed() || written.value == 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written.value));
    }
    return true;
}

// The rename lasts a crash only once the folder is on disk too. Some file systems cannot
// sync a folder at all (EINVAL); there the rename is as safe as it gets.
bool RegFileStore::SyncFolder(const fs::path& folder) const {
    const Descriptor fd(system_, Retrying([&] {
                            return system_.Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
                        }));
    if (!fd) {
        return false;
    }
    const SysResult synced = Retrying([&] { return system_.Fsync(fd.get()); });
    return !synced.Failed() || synced.error == EINVAL;
}

} // namespace timer

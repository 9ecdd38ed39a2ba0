/*
 * Keeps registry keys and values in one text file in the user's configuration folder. Reads are
 * answered from a snapshot parsed at the first need, while each change goes through Modify, which
 * locks the folder, loads the file afresh, applies the change and swaps in a complete new file.
 * Reading a damaged file throws, whereas writing moves it aside and starts from an empty one. A
 * successful write also renews the snapshot.
 */
#include "RegFileStore.h"

#include "Exceptions.h"
#include "ProgramIdentity.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace timer {
namespace fs = std::filesystem;
namespace {

constexpr const char* kTempMark = ".tmp.";

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// A write may take only part of the text, so the loop goes on from what was stored; an interrupted
// call is repeated, and one that stores nothing counts as failure.
bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Nullopt with errno set when the file cannot be read.
std::optional<std::string> ReadAll(const fs::path& path) {
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

// An unset or empty HOME falls back to the user's passwd entry, and to the root folder if there is
// none.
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
    // A relative XDG_CONFIG_HOME is ignored, as is an empty one, since neither is an absolute
    // path.
    const fs::path base = configHome != nullptr && fs::path(configHome).is_absolute()
                              ? fs::path(configHome)
                              : HomeFolder() / ".config";
    return base / identity::kSettingsFolder / identity::kSettingsFileName;
}

std::unique_ptr<RegistryStore> UserRegistryStore() {
    return std::make_unique<RegFileStore>(RegFileStore::DefaultPath());
}

RegFileStore::Loaded RegFileStore::Load() const {
    const auto text = ReadAll(file_);
    if (!text) {
        // A file that does not exist yet, like an empty one below, is no damage: the result holds
        // no file, and callers begin with an empty registry.
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};
        }
        return {std::nullopt, Damage::Unreadable, std::strerror(errno)};
    }
    if (text->empty()) {
        return {};
    }
    auto file = RegFile::Parse(*text);
    if (!file) {
        return {std::nullopt, Damage::NotRegistry, "it does not begin with REGEDIT4"};
    }
    return {std::move(file), Damage::None, {}};
}

const RegFile& RegFileStore::Snapshot() {
    // Once filled, the snapshot is not read again from disk, so another process's writes show here
    // only after this store's next successful Modify. A throw below leaves it unset, and the next
    // read tries the file again.
    if (!snapshot_) {
        Loaded loaded = Load();
        switch (loaded.damage) {
        case Damage::Unreadable:
            throw ERegistryException("The settings file " + file_.string() +
                                     " cannot be read: " + loaded.reason);
        case Damage::NotRegistry:
            throw ERegistryException("The settings file " + file_.string() +
                                     " is not a registry file: " + loaded.reason);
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
    return Modify([key](RegFile& file) { file.AddKey(key); });
}

RegLookup RegFileStore::ReadValue(std::string_view key, std::string_view name) {
    return Snapshot().Read(key, name);
}

// One replace of the file for all the values: they are stored together or not at all.
std::size_t RegFileStore::WriteValues(std::string_view key, const std::vector<RegWrite>& values) {
    const bool stored = Modify([&](RegFile& file) {
        for (const RegWrite& write : values) {
            file.Write(key, write.name, write.value);
        }
    });
    return stored ? values.size() : 0;
}

// Read, change and replace the file while holding the folder's lock, so that concurrent
// writers see each other's values.
bool RegFileStore::Modify(const std::function<void(RegFile&)>& change) {
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    // The lock lives as long as this descriptor, so it covers everything up to the return. A
    // folder that could not be created shows up here as a failed open.
    const FileDescriptor folder(
        ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder || ::flock(folder.get(), LOCK_EX) != 0) {
        return false;
    }
    // Holding the lock, any temporary file left here belongs to a writer that died.
    const std::string tempPrefix = file_.filename().string() + kTempMark;
    for (const auto& entry : fs::directory_iterator(file_.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(tempPrefix)) {
            fs::remove(entry.path(), error);
        }
    }
    // Loaded from disk rather than taken from the snapshot, which may lack what another process
    // has stored since.
    Loaded loaded = Load();
    if (loaded.damage != Damage::None && !KeepDamagedFile()) {
        return false;
    }
    RegFile file = loaded.file ? std::move(*loaded.file) : RegFile::Empty();
    change(file);
    if (!Replace(file.Text())) {
        return false;
    }
    // Renewed only after the file has been replaced, so a failed write leaves reads as they were.
    snapshot_ = std::move(file);
    return true;
}

// The damaged file is never overwritten: it moves aside to the first free "<name>.bak".
bool RegFileStore::KeepDamagedFile() const {
    fs::path backup = file_;
    backup += ".bak";
    // Looks at the link itself, so a dangling symbolic link also counts as a taken name. With
    // ".bak" and ".bak.1" present, the loop stops at ".bak.2".
    for (int n = 1; fs::exists(fs::symlink_status(backup)); ++n) {
        backup = file_;
        backup += ".bak." + std::to_string(n);
    }
    return ::rename(file_.c_str(), backup.c_str()) == 0;
}

bool RegFileStore::Replace(const std::string& text) const {
    // The temporary file sits in the same folder because rename cannot cross file systems; readers
    // see either the old file or the whole new one.
    std::string temp =
        (file_.parent_path() / (file_.filename().string() + kTempMark + "XXXXXX")).string();
    const FileDescriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (!fd) {
        return false;
    }
    // The umask can be read only by setting it, so it is put back at once. mkostemp creates the
    // file for its owner alone; with a mask of 022, fchmod below widens it to 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The order matters: the text is flushed to disk before the rename, so a crash cannot leave
    // the real name on a half-written file.
    const bool written = ::fchmod(fd.get(), 0666 & ~mask) == 0 && WriteAll(fd.get(), text) &&
                         ::fsync(fd.get()) == 0 && ::rename(temp.c_str(), file_.c_str()) == 0;
    if (!written) {
        ::unlink(temp.c_str());
        return false;
    }
    // Flushes the folder so that the rename itself survives a crash. The file is already in place
    // by now, so a failure here does not change the result.
    const FileDescriptor folder(
        ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder) {
        ::fsync(folder.get());
    }
    return true;
}

} // namespace timer

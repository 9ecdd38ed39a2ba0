#pragma once

#include "RegFileFormat.h"
#include "RegistryStore.h"
#include "SystemCalls.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>

namespace timer {

// The per-user hive kept in a registry export file. Every write replaces the whole file
// atomically under an advisory lock on its folder, after reading it afresh, so a process
// killed at any moment leaves the old or the new file whole and two writers never lose
// each other's values. The path may be a symbolic link (a dotfiles folder, say): the file
// at its end is read and replaced, its folders made when missing, and the link stays.
// Anything there that is not a readable registry file of a sensible size is reported when
// read, and kept aside as "<name>.bak" when the next write has to start a new one.
class RegFileStore : public RegistryStore {
public:
    // No settings file comes near this size: the reader takes nothing larger, and the
    // writer writes nothing larger.
    static constexpr std::size_t kLargestFile = 1024 * 1024;
    // A writer holds the lock for milliseconds; one that holds it this long is stuck.
    static constexpr std::chrono::seconds kLockTimeLimit{3};

    explicit RegFileStore(std::filesystem::path file, SystemCalls& system = RealSystemCalls())
        : file_(std::move(file)), system_(system) {}

    // $XDG_CONFIG_HOME/<vendor>/<product>.reg, with ~/.config when the variable is unset or
    // not an absolute path.
    static std::filesystem::path DefaultPath();

    bool KeyExists(std::string_view key) override;
    // Writes nothing: a key that the file does not hold yet is made by the first
    // WriteValues under it, in the same replace as its values, and until then only this
    // store knows it. A file that held the key and no values would fail every later start.
    bool CreateKey(std::string_view key) override;
    RegLookup ReadValue(std::string_view key, std::string_view name) override;
    // One replace of the file for the values and their key, so they are stored together or
    // not at all. A failure says what could not be changed, with the system's reason.
    RegStored WriteValues(std::string_view key, const std::vector<RegWrite>& values) override;

private:
    enum class Damage { None, Unreadable, NotAFile, TooLarge, NotRegistry };
    // The file as a reader finds it.
    struct Loaded {
        std::optional<RegFile> file; // nullopt: no file yet, or damaged
        Damage damage = Damage::None;
        std::string reason;
        std::filesystem::path target; // the end of the path's symbolic links
        std::optional<mode_t> mode;   // the permissions of a readable file there
    };
    // How one step of a write went: done, or why not, naming the path it could not change.
    struct Step {
        std::string failure;
        bool Done() const { return failure.empty(); }
    };

    Loaded Load() const;
    const RegFile& Snapshot();
    Step Modify(const std::function<void(RegFile&)>& change);
    Step MakeFolders(const std::filesystem::path& folder) const;
    Step WaitForLock(int fd, const std::filesystem::path& folder) const;
    Step KeepAside(const std::filesystem::path& entry, std::filesystem::path& backup) const;
    Step ClearTemporary(const std::filesystem::path& temp) const;
    Step WriteTemporary(const std::filesystem::path& temp, const std::string& text,
                        std::optional<mode_t> mode) const;
    Step Fill(int fd, const std::filesystem::path& temp, std::string_view text,
              std::optional<mode_t> mode) const;
    void SyncFolder(const std::filesystem::path& folder) const;

    std::filesystem::path file_;
    SystemCalls& system_;
    std::optional<RegFile> snapshot_;
};

} // namespace timer

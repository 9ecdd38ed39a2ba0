#pragma once

#include "RegFileFormat.h"
#include "RegistryStore.h"

#include <filesystem>
#include <functional>
#include <optional>

namespace timer {

// The per-user hive kept in a registry export file. Every write replaces the whole file
// atomically under an advisory lock on its folder, after reading it afresh, so a process
// killed at any moment leaves the old or the new file whole and two writers never lose
// each other's values. A damaged file is reported when read, and kept as "<name>.bak"
// when the next write has to start a new one.
class RegFileStore : public RegistryStore {
public:
    explicit RegFileStore(std::filesystem::path file) : file_(std::move(file)) {}

    // $XDG_CONFIG_HOME/<vendor>/<product>.reg, with ~/.config when the variable is unset or
    // not an absolute path.
    static std::filesystem::path DefaultPath();

    bool KeyExists(std::string_view key) override;
    bool CreateKey(std::string_view key) override;
    RegLookup ReadValue(std::string_view key, std::string_view name) override;
    std::size_t WriteValues(std::string_view key, const std::vector<RegWrite>& values) override;

private:
    enum class Damage { None, Unreadable, NotRegistry };
    struct Loaded {
        std::optional<RegFile> file; // nullopt: no file yet, or damaged
        Damage damage = Damage::None;
        std::string reason;
    };

    Loaded Load() const;
    const RegFile& Snapshot();
    bool Modify(const std::function<void(RegFile&)>& change);
    bool KeepDamagedFile() const;
    bool Replace(const std::string& text) const;

    std::filesystem::path file_;
    std::optional<RegFile> snapshot_;
};

} // namespace timer

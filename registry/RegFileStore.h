#pragma once

#include "FileStep.h"
#include "RegFileFormat.h"
#include "RegFileReader.h"
#include "RegistryStore.h"
#include "SystemCalls.h"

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

    explicit RegFileStore(std::filesystem::path file, SystemCalls& system = RealSystemCalls())
        : file_(std::move(file)), system_(system) {}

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
    // Where the changed file goes, and what must move out of its way first.
    struct Placement {
        std::filesystem::path target;
        std::optional<std::filesystem::path> inTheWay;
        bool begunAfresh = false; // the old file grew too large and is kept whole beside it
    };

    const RegFile& Snapshot();
    FileStep Modify(const std::function<void(RegFile&)>& change);
    Placement Place(const FoundFile& found, RegFile& file,
                    const std::function<void(RegFile&)>& change) const;

    std::filesystem::path file_;
    SystemCalls& system_;
    std::optional<RegFile> snapshot_;
};

} // namespace timer

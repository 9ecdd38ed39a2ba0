#pragma once

#include "RegFileFormat.h"
#include "SystemCalls.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>

namespace timer {

// What a reader finds at the settings path: nothing yet, a registry file, or damage of one
// kind, with the reason.
struct FoundFile {
    enum class Damage { None, Unreadable, NotAFile, TooLarge, NotRegistry };

    std::optional<RegFile> file; // nullopt: no file yet, or damaged
    Damage damage = Damage::None;
    std::string reason;
    std::filesystem::path target; // the end of the path's symbolic links
    std::optional<mode_t> mode;   // the permissions of a readable file there

    // A file of ours that is damaged rather than something else in its place.
    bool DamagedFile() const { return damage == Damage::NotRegistry || damage == Damage::TooLarge; }
    // What the damage is, as a reader reports it: "The settings file <path> is not a file: it
    // is a folder". Empty when there is none.
    std::string Report(const std::filesystem::path& path) const;
};

// Reads what the path (or the end of its links) holds. Only a regular file of at most
// `largest` bytes is opened and read: a device, a named pipe or a huge file there could
// otherwise block the program or fill its memory.
FoundFile ReadRegFile(SystemCalls& system, const std::filesystem::path& path, std::size_t largest);

} // namespace timer

/*
 * Frees a name that a save needs, by renaming what holds it to an unused backup name or by
 * deleting a leftover temporary file.
 */
#include "StaleFiles.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace timer {
namespace {

constexpr int kMostBackups = 1000;

} // namespace

FileStep KeepAside(SystemCalls& system, const std::filesystem::path& entry,
                   std::filesystem::path& backup) {
    // The names tried run from ".bak" and ".bak.1" up to ".bak.999".
    for (int n = 0; n < kMostBackups; ++n) {
        backup = entry;
        backup += n == 0 ? ".bak" : ".bak." + std::to_string(n);
        struct stat info {};
        // rename would silently replace an existing backup, so the name is checked first. Lstat
        // does not follow links, so even a link that leads nowhere counts as taken.
        const SysResult there = system.Lstat(backup, info);
        if (there.error == ENOENT) {
            const SysResult moved = system.Rename(entry, backup);
            if (moved.Failed()) {
                return CannotBe(entry, "moved aside", ErrorText(moved.error));
            }
            return {};
        }
        if (there.Failed()) {
            return CannotBe(backup, "looked at", ErrorText(there.error));
        }
    }
    return CannotBe(entry, "moved aside",
                    std::to_string(kMostBackups) + " are kept beside it already");
}

FileStep ClearTemporary(SystemCalls& system, const std::filesystem::path& temp) {
    struct stat info {};
    const SysResult there = system.Lstat(temp, info);
    if (there.error == ENOENT) {
        return {};
    }
    if (there.Failed()) {
        return CannotBe(temp, "looked at", ErrorText(there.error));
    }
    // Links, folders and devices are renamed, not deleted; the backup's name is not passed on.
    if (!S_ISREG(info.st_mode)) {
        std::filesystem::path backup;
        return KeepAside(system, temp, backup);
    }
    const SysResult removed = system.Unlink(temp);
    // A file that has vanished since the check leaves the name free, which is all that is wanted.
    if (removed.Failed() && removed.error != ENOENT) {
        return CannotBe(temp, "removed", ErrorText(removed.error));
    }
    return {};
}

} // namespace timer

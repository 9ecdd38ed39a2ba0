/*
 * Loads a settings file and tells apart three results: a parsed file with its permissions, no file
 * yet, or damage with a reason. ReadRegFile resolves links first, checks the kind and size before
 * opening, checks the kind again on the open descriptor, then reads and parses. The resolved
 * target is filled in whatever the result. Report turns the damage into a sentence for the user.
 */
#include "RegFileReader.h"

#include "Descriptor.h"
#include "FileStep.h"
#include "SymbolicLinks.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <utility>

namespace timer {
namespace {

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

} // namespace

std::string FoundFile::Report(const std::filesystem::path& path) const {
    const std::string file = "The settings file " + path.string();
    switch (damage) {
    case Damage::Unreadable:
        return file + " cannot be read: " + reason;
    case Damage::NotAFile:
        return file + " is not a file: " + reason;
    case Damage::TooLarge:
        return file + " is too large to be one: " + reason;
    case Damage::NotRegistry:
        return file + " is not a registry file: " + reason;
    case Damage::None:
        break;
    }
    return {};
}

FoundFile ReadRegFile(SystemCalls& system, const std::filesystem::path& path, std::size_t largest) {
    const LinkEnd end = FollowLinks(system, path);
    FoundFile found;
    found.target = end.target;
    // Moves found out, so the caller must return the result at once and not use found again.
    const auto damaged = [&found](FoundFile::Damage damage, std::string reason) {
        found.damage = damage;
        found.reason = std::move(reason);
        return std::move(found);
    };
    // A missing file or folder on the way is not damage: the result carries the target alone.
    if (end.status.error == ENOENT || end.status.error == ENOTDIR) {
        return found;
    }
    if (end.status.Failed()) {
        return damaged(FoundFile::Damage::Unreadable, ErrorText(end.status.error));
    }
    const auto notAFile = [&](mode_t mode) {
        // If links led elsewhere, the message names both ends, as in "it leads to /data, a
        // folder".
        return damaged(FoundFile::Damage::NotAFile,
                       end.target == path
                           ? "it is " + Kind(mode)
                           : "it leads to " + end.target.string() + ", " + Kind(mode));
    };
    // Checked before opening, because merely opening a pipe or a device can block or have effects.
    if (!S_ISREG(end.info.st_mode)) {
        return notAFile(end.info.st_mode);
    }
    if (static_cast<std::uintmax_t>(end.info.st_size) > largest) {
        return damaged(FoundFile::Damage::TooLarge, std::to_string(end.info.st_size) + " bytes");
    }
    // O_NONBLOCK keeps the open from hanging if a pipe has taken the file's place meanwhile, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const SysResult open = Retrying(
        [&] { return system.Open(end.target, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0); });
    // The file went away after the check above, which counts as having none.
    if (open.error == ENOENT) {
        return found;
    }
    if (open.Failed()) {
        return damaged(FoundFile::Damage::Unreadable, ErrorText(open.error));
    }
    const Descriptor fd(system, open);
    // It may have been swapped for something else since it was looked at.
    struct stat opened {};
    if (const SysResult status = system.Fstat(fd.get(), opened); status.Failed()) {
        return damaged(FoundFile::Damage::Unreadable, ErrorText(status.error));
    }
    if (!S_ISREG(opened.st_mode)) {
        return notAFile(opened.st_mode);
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const SysResult got =
            Retrying([&] { return system.Read(fd.get(), buffer, sizeof buffer); });
        if (got.Failed()) {
            return damaged(FoundFile::Damage::Unreadable, ErrorText(got.error));
        }
        if (got.value == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got.value));
        // The limit is tested again while reading, since the file may grow after its size was
        // taken. Memory stays bounded: text passes the limit by at most one buffer.
        if (text.size() > largest) {
            return damaged(FoundFile::Damage::TooLarge,
                           "more than " + std::to_string(largest) + " bytes");
        }
    }
    // An empty file is treated like a missing one, not as a damaged registry file.
    if (text.empty()) {
        return found;
    }
    found.file = RegFile::Parse(text);
    if (!found.file) {
        return damaged(FoundFile::Damage::NotRegistry, "it does not begin with REGEDIT4");
    }
    // Keeps the permission bits and drops the file type: 0100644 becomes 0644. They come from the
    // opened file, the one whose text was read.
    found.mode = opened.st_mode & 07777;
    return found;
}

} // namespace timer

/*
 * Replaces a file through a temporary one in the same folder: Write creates, fills and syncs it,
 * then Commit renames it over the target and syncs the folder. Commit belongs after a Write that
 * returned done. The flag made_ records whether the temporary is this object's to remove, and the
 * destructor acts on it.
 */
#include "AtomicReplace.h"

#include "Descriptor.h"
#include "Folders.h"

#include <cerrno>
#include <fcntl.h>
#include <utility>

namespace timer {

// The temporary's name is built from the member, because the parameter has been moved from by
// then; target_ must stay declared before temp_.
AtomicReplace::AtomicReplace(SystemCalls& system, std::filesystem::path target)
    : system_(system), target_(std::move(target)), temp_(target_.string() + ".tmp") {}

AtomicReplace::~AtomicReplace() {
    if (made_) {
        system_.Unlink(temp_);
    }
}

FileStep AtomicReplace::Write(std::string_view text, std::optional<mode_t> mode) {
    const SysResult opened = Retrying([&] {
        // With O_EXCL an existing file or link of that name makes the open fail. made_ is then
        // still false, so the destructor leaves that file alone.
        return system_.Open(temp_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    });
    Descriptor fd(system_, opened);
    if (!fd) {
        return CannotBe(temp_, "made", ErrorText(opened.error));
    }
    made_ = true;
    FileStep written = Fill(fd.get(), text, mode);
    // The close runs even after a failed Fill, but its error is reported only if Fill succeeded,
    // so the first cause is kept.
    if (const SysResult closed = fd.Close(); written.Done() && closed.Failed()) {
        written = CannotBe(temp_, "written", ErrorText(closed.error));
    }
    return written;
}

// Gives the open temporary file its permissions and the text, on disk.
FileStep AtomicReplace::Fill(int fd, std::string_view text, std::optional<mode_t> mode) {
    const auto failed = [&](std::string_view reason) { return CannotBe(temp_, "written", reason); };
    // Fchmod sets the exact mode, which the umask would have narrowed at creation.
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
        // A write that takes nothing would otherwise repeat this loop for ever.
        if (written.value == 0) {
            return failed("the system took none of its bytes");
        }
        text.remove_prefix(static_cast<std::size_t>(written.value));
    }
    const SysResult synced = Retrying([&] { return system_.Fsync(fd); });
    return synced.Failed() ? failed(ErrorText(synced.error)) : FileStep{};
}

FileStep AtomicReplace::Commit() {
    if (const SysResult renamed = system_.Rename(temp_, target_); renamed.Failed()) {
        return CannotBe(target_, "replaced", ErrorText(renamed.error));
    }
    // The temporary name is no longer ours after the rename; a later file of that name must not be
    // unlinked.
    made_ = false;
    SyncFolder();
    return {};
}

// Some file systems cannot sync a folder at all (EINVAL). Anywhere else a failure leaves the
// new file in place all the same, so it is told, not raised.
void AtomicReplace::SyncFolder() {
    const std::filesystem::path folder = FolderOf(target_);
    const SysResult opened =
        Retrying([&] { return system_.Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); });
    const Descriptor fd(system_, opened);
    // If the folder could not be opened, that error stands in for the sync's.
    const SysResult synced = fd ? Retrying([&] { return system_.Fsync(fd.get()); }) : opened;
    if (synced.Failed() && synced.error != EINVAL) {
        folderSyncFailure_ = ErrorText(synced.error);
    }
}

} // namespace timer

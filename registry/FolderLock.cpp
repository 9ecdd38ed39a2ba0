/*
 * Takes an exclusive lock on a folder by trying without blocking and sleeping between tries, until
 * it succeeds, fails for good or runs out of time. The lock lives as long as the descriptor kept
 * in folder_.
 */
#include "FolderLock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>

namespace timer {

using namespace std::chrono_literals;

FileStep FolderLock::Take(const std::filesystem::path& folder, const std::filesystem::path& file) {
    const SysResult opened =
        Retrying([&] { return system_.Open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0); });
    const Descriptor& fd = folder_.emplace(system_, opened);
    if (!fd) {
        return CannotBe(folder, "opened", ErrorText(opened.error));
    }
    // The deadline is looked at only after a refused try, so the lock is tried at least once.
    const auto deadline = system_.Now() + kTimeLimit;
    std::chrono::milliseconds pause = 1ms;
    for (;;) {
        const SysResult locked = system_.Flock(fd.get(), LOCK_EX | LOCK_NB);
        if (!locked.Failed()) {
            return {};
        }
        if (locked.error == EINTR) {
            continue;
        }
        if (locked.error != EWOULDBLOCK) {
            return CannotBe(folder, "locked", ErrorText(locked.error));
        }
        if (system_.Now() >= deadline) {
            return {"The settings file " + file.string() +
                    " stayed locked by another program for " + std::to_string(kTimeLimit.count()) +
                    " seconds; it was left as it was"};
        }
        system_.Sleep(pause);
        // The pauses run 1, 2, 4, 8, 16, 32 and then 50 ms, since doubling 32 gives 64, which is
        // capped.
        pause = std::min(pause * 2, std::chrono::milliseconds(50));
    }
}

} // namespace timer

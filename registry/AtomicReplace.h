#pragma once

#include "FileStep.h"
#include "SystemCalls.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace timer {

// A file replaced whole or not at all, so that a process killed at any moment leaves the old
// file or the new one: the new text goes to "<name>.tmp" beside it and is made durable, takes
// the file's name in one rename, and the folder is synced so that the rename lasts too. A
// temporary file made and not committed is removed when this goes.
class AtomicReplace {
public:
    AtomicReplace(SystemCalls& system, std::filesystem::path target);
    ~AtomicReplace();
    AtomicReplace(const AtomicReplace&) = delete;
    AtomicReplace& operator=(const AtomicReplace&) = delete;

    const std::filesystem::path& Temporary() const { return temp_; }

    // Makes the temporary file (whose name must be free) with the permissions given, or a
    // new file's, and writes and syncs the text.
    FileStep Write(std::string_view text, std::optional<mode_t> mode);
    // The written temporary takes the target's name; then the folder is synced.
    FileStep Commit();
    // Why the folder could not be synced once the new file was in place: empty when it was,
    // or on a file system that cannot sync a folder at all, where the rename is as safe as it
    // gets.
    const std::string& FolderSyncFailure() const { return folderSyncFailure_; }

private:
    FileStep Fill(int fd, std::string_view text, std::optional<mode_t> mode);
    void SyncFolder();

    SystemCalls& system_;
    std::filesystem::path target_;
    std::filesystem::path temp_;
    bool made_ = false;
    std::string folderSyncFailure_;
};

} // namespace timer

/*
 * Finds the folder of a path and creates missing folders from the top down.
 */
#include "Folders.h"

#include <cerrno>
#include <sys/stat.h>

namespace timer {

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

FileStep MakeFolders(SystemCalls& system, const std::filesystem::path& folder) {
    struct stat info {};
    if (!system.Lstat(folder, info).Failed()) {
        return {};
    }
    // The parent of "/" is "/" itself, so without the second test the recursion would not end.
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        if (FileStep made = MakeFolders(system, folder.parent_path()); !made.Done()) {
            return made;
        }
    }
    const SysResult made = system.Mkdir(folder, 0777);
    // EEXIST means that someone else made the folder after the Lstat, which serves as well.
    if (made.Failed() && made.error != EEXIST) {
        return CannotBe(folder, "made", ErrorText(made.error));
    }
    return {};
}

} // namespace timer

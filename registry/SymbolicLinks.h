#pragma once

#include "SystemCalls.h"

#include <filesystem>
#include <sys/stat.h>

namespace timer {

// The end of the chain of symbolic links that starts at a path, and what is there.
struct LinkEnd {
    std::filesystem::path target;
    SysResult status; // of looking at the target; ENOENT when nothing is there, ELOOP for a loop
    struct stat info {};
};

// Follows the links one by one, each relative to the folder of the link that names it, and
// gives up after as many as the system itself follows.
LinkEnd FollowLinks(SystemCalls& system, const std::filesystem::path& path);

} // namespace timer

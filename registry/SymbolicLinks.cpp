/*
 * Resolves a chain of symbolic links step by step, so that the caller learns the final path even
 * when nothing exists there.
 */
#include "SymbolicLinks.h"

#include <cerrno>
#include <string>

namespace timer {
namespace {

constexpr int kMostLinks = 40;

} // namespace

LinkEnd FollowLinks(SystemCalls& system, const std::filesystem::path& path) {
    std::filesystem::path current = path;
    // A chain of 40 links still reaches its end; a 41st gives ELOOP.
    for (int links = 0; links <= kMostLinks; ++links) {
        LinkEnd end{current, {}, {}};
        end.status = system.Lstat(current, end.info);
        if (end.status.Failed() || !S_ISLNK(end.info.st_mode)) {
            return end;
        }
        std::string target;
        if (const SysResult read = system.ReadLink(current, target); read.Failed()) {
            return {current, read, {}};
        }
        const std::filesystem::path next(target);
        // From /a/x, a link to ../b/y leads to /a/../b/y, left for the system to resolve.
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return {current, {-1, ELOOP}, {}};
}

} // namespace timer

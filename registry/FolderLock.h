#pragma once

#include "Descriptor.h"
#include "FileStep.h"
#include "SystemCalls.h"

#include <chrono>
#include <filesystem>
#include <optional>

namespace timer {

// The advisory lock on a folder that every writer of the file in it holds while it reads,
// changes and replaces the file, so that two writers never lose each other's values. It is
// given up when this goes.
class FolderLock {
public:
    // A writer holds the lock for milliseconds; one that holds it this long is stuck.
    static constexpr std::chrono::seconds kTimeLimit{3};

    explicit FolderLock(SystemCalls& system) : system_(system) {}

    // Waits for the lock a while, then gives up rather than hang the program that is
    // closing; `file` is what the failure names as left as it was.
    FileStep Take(const std::filesystem::path& folder, const std::filesystem::path& file);

private:
    SystemCalls& system_;
    std::optional<Descriptor> folder_;
};

} // namespace timer

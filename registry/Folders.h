#pragma once

#include "FileStep.h"
#include "SystemCalls.h"

#include <filesystem>

namespace timer {

// The folder a file is in; "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

// Makes the folder and those above it that are missing.
FileStep MakeFolders(SystemCalls& system, const std::filesystem::path& folder);

} // namespace timer

#pragma once

#include "FileStep.h"
#include "SystemCalls.h"

#include <filesystem>

namespace timer {

// What is in the way of a save is never overwritten: it moves aside to the first free
// "<name>.bak" ("<name>.bak.1", ...), which `backup` names once it is there.
FileStep KeepAside(SystemCalls& system, const std::filesystem::path& entry,
                   std::filesystem::path& backup);

// Clears the temporary file's name for a writer that holds the folder's lock: a file of
// that name can only be one left by a writer that died, and goes; anything else there is
// kept aside like a settings path that holds it.
FileStep ClearTemporary(SystemCalls& system, const std::filesystem::path& temp);

} // namespace timer

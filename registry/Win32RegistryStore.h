#pragma once

#include "RegistryStore.h"

#include <windows.h>

namespace timer {

// The registry itself, below a root key: HKEY_CURRENT_USER for the program, a scratch key
// of their own for tests. Keys are opened with full access, as the wrapper's callers expect,
// and closed again within each call.
class Win32RegistryStore : public RegistryStore {
public:
    explicit Win32RegistryStore(HKEY root = HKEY_CURRENT_USER) : root_(root) {}

    bool KeyExists(std::string_view key) override;
    bool CreateKey(std::string_view key) override;
    RegLookup ReadValue(std::string_view key, std::string_view name) override;
    RegStored WriteValues(std::string_view key, const std::vector<RegWrite>& values) override;

private:
    HKEY root_;
};

} // namespace timer

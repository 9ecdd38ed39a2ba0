#pragma once

#include "RegistryStore.h"

#include <string>

#include <windows.h>

namespace timer {

// The registry itself, below a root key: HKEY_CURRENT_USER for the program, a scratch key
// of their own for tests. A key is opened with full access to be found, as the wrapper's
// callers expect, and with read access to be read; the key last found or read stays open for
// the reads of it that follow (a settings load reads every value from one key, and each
// opening and closing is a call into the system), until another key is asked for or the
// store goes. A key is written through an opening of its own.
class Win32RegistryStore : public RegistryStore {
public:
    explicit Win32RegistryStore(HKEY root = HKEY_CURRENT_USER) : root_(root) {}
    ~Win32RegistryStore() override;
    Win32RegistryStore(const Win32RegistryStore&) = delete;
    Win32RegistryStore& operator=(const Win32RegistryStore&) = delete;

    bool KeyExists(std::string_view key) override;
    bool CreateKey(std::string_view key) override;
    RegLookup ReadValue(std::string_view key, std::string_view name) override;
    RegStored WriteValues(std::string_view key, const std::vector<RegWrite>& values) override;

private:
    // The key, open: the one held when it is that key, else opened with `access` and held.
    // Null when it cannot be opened.
    HKEY Held(std::string_view key, REGSAM access);
    void Release();

    HKEY root_;
    std::string heldName_;
    HKEY held_ = nullptr;
};

} // namespace timer

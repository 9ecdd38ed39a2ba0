#pragma once

#include "RegistryStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace timer {

// The registry wrapper: opens one key below HKEY_CURRENT_USER and reads and writes its
// values with their types. Every failure raises ERegistryException naming the value.
//
// Values written to the open key are kept here and go to the store together when the key
// is closed, so that a store that can (the settings file) stores them in one atomic step:
// all of them or none.
class TRegistry {
public:
    // The user's own store.
    TRegistry();
    explicit TRegistry(std::unique_ptr<RegistryStore> store);
    // A store that outlives the wrapper.
    explicit TRegistry(RegistryStore& store) : store_(store) {}
    // Closes the key. A destructor cannot raise, so a failure to store the values then is
    // dropped: whoever must know that they were stored calls CloseKey first.
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // A key beginning with '\' is taken from the root, any other below the open key.
    // Closes the open key first.
    bool OpenKey(std::string_view key, bool canCreate);
    // Stores the values written since the key was opened; raises "Failed to set data for
    // '%s'" naming the first that the store did not take, those before it being stored,
    // with the store's reason on a line of its own below when it gives one. The key is
    // closed either way.
    void CloseKey();
    const std::string& CurrentPath() const;

    // A missing value reads as the empty text.
    std::string ReadString(std::string_view name);
    std::int32_t ReadInteger(std::string_view name);
    // Without an error: nothing when the value is missing, cannot be read or is no 32-bit
    // integer, as for a value that older versions never wrote.
    std::optional<std::int32_t> TryReadInteger(std::string_view name);
    void WriteString(std::string_view name, std::string_view value);
    void WriteInteger(std::string_view name, std::int32_t value);

private:
    RegLookup Lookup(std::string_view name);
    void Write(std::string_view name, const RegValue& value);

    std::unique_ptr<RegistryStore> owned_;
    RegistryStore& store_;
    std::optional<std::string> currentPath_;
    std::vector<RegWrite> pending_;
};

} // namespace timer

#pragma once

#include "RegistryStore.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace timer {

// The registry wrapper: opens one key below HKEY_CURRENT_USER and reads and writes its
// values with their types. Every failure raises ERegistryException naming the value.
class TRegistry {
public:
    // The user's own store.
    TRegistry();
    explicit TRegistry(std::unique_ptr<RegistryStore> store);
    // A store that outlives the wrapper.
    explicit TRegistry(RegistryStore& store) : store_(store) {}

    // A key beginning with '\' is taken from the root, any other below the open key.
    bool OpenKey(std::string_view key, bool canCreate);
    const std::string& CurrentPath() const;

    // A missing value reads as the empty text.
    std::string ReadString(std::string_view name);
    std::int32_t ReadInteger(std::string_view name);
    void WriteString(std::string_view name, std::string_view value);
    void WriteInteger(std::string_view name, std::int32_t value);

private:
    void Write(std::string_view name, const RegValue& value);

    std::unique_ptr<RegistryStore> owned_;
    RegistryStore& store_;
    std::optional<std::string> currentPath_;
};

} // namespace timer

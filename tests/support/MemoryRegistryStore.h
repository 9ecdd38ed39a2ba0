#pragma once

#include "RegistryStore.h"

#include <map>
#include <string>

namespace timer {

// A hive held in memory: for tests of whatever reads and writes settings, and a model of
// what every store must do.
class MemoryRegistryStore : public RegistryStore {
public:
    bool KeyExists(std::string_view key) override;
    bool CreateKey(std::string_view key) override;
    RegLookup ReadValue(std::string_view key, std::string_view name) override;
    RegStored WriteValues(std::string_view key, const std::vector<RegWrite>& values) override;

    // Values keyed by "<key>\<name>", both in lower case.
    std::map<std::string, RegValue> values;
    // Keys in lower case.
    std::map<std::string, bool> keys;
    // Values after this many are not stored, as with a full disk or a lost permission.
    int writesLeft = -1;
};

} // namespace timer

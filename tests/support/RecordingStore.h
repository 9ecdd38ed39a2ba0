#pragma once

#include "MemoryRegistryStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace timer {

// The memory store, noting the names of the values each call that stores values hands it,
// and able to refuse keys.
class RecordingStore : public MemoryRegistryStore {
public:
    bool CreateKey(std::string_view key) override {
        return canCreate && MemoryRegistryStore::CreateKey(key);
    }
    RegStored WriteValues(std::string_view key, const std::vector<RegWrite>& writes) override {
        std::vector<std::string> names;
        for (const RegWrite& write : writes) {
            names.push_back(write.name);
        }
        calls.push_back(names);
        return MemoryRegistryStore::WriteValues(key, writes);
    }

    bool canCreate = true;
    std::vector<std::vector<std::string>> calls;
};

} // namespace timer

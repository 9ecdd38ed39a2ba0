/*
 * Keeps keys and values in two maps, folding names to lower case on the way in so that lookups
 * ignore case. A value can be written only under a key that exists, so CreateKey() comes first.
 */
#include "MemoryRegistryStore.h"

#include "RegistryNames.h"

namespace timer {
namespace {

std::string ValuePath(std::string_view key, std::string_view name) {
    return RegistryLowerName(key) + "\\" + RegistryLowerName(name);
}

} // namespace

bool MemoryRegistryStore::KeyExists(std::string_view key) {
    return keys.contains(RegistryLowerName(key));
}

bool MemoryRegistryStore::CreateKey(std::string_view key) {
    keys[RegistryLowerName(key)] = true;
    return true;
}

RegLookup MemoryRegistryStore::ReadValue(std::string_view key, std::string_view name) {
    const auto found = values.find(ValuePath(key, name));
    if (found == values.end()) {
        return {};
    }
    return {RegLookup::State::Found, found->second};
}

RegStored MemoryRegistryStore::WriteValues(std::string_view key,
                                           const std::vector<RegWrite>& writes) {
    RegStored stored;
    for (const RegWrite& write : writes) {
        // A negative writesLeft is never counted down and sets no limit. With writesLeft at 1,
        // three writes store the first and return a count of 1.
        if (!KeyExists(key) || writesLeft == 0) {
            break;
        }
        if (writesLeft > 0) {
            --writesLeft;
        }
        values[ValuePath(key, write.name)] = write.value;
        ++stored.count;
    }
    return stored;
}

} // namespace timer

/*
 * Reads and writes values below one root key through the ANSI registry calls. Looking for a key
 * and reading from it share one cached handle, which Held fills and Release empties; creating a
 * key and writing values use handles of their own and leave the cached one alone. A refused
 * registry call comes back as null, false, a lookup state or a short count.
 */
#include "Win32RegistryStore.h"

#include <string>

namespace timer {
namespace {

// An open key, closed when it goes.
class OpenedKey {
public:
    // The view need not end in a null character, so the path is copied into a string that lives
    // until the call returns.
    OpenedKey(HKEY root, std::string_view path, REGSAM access)
        : status_(::RegOpenKeyExA(root, std::string(path).c_str(), 0, access, &key_)) {}
    ~OpenedKey() {
        if (status_ == ERROR_SUCCESS) {
            ::RegCloseKey(key_);
        }
    }
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;

    bool Open() const { return status_ == ERROR_SUCCESS; }
    HKEY Handle() const { return key_; }

private:
    // Declared before status_ because members are initialised in this order: the null is set
    // first, then the open call fills in the handle. The other way round the null would overwrite
    // it.
    HKEY key_ = nullptr;
    LSTATUS status_;
};

} // namespace

Win32RegistryStore::~Win32RegistryStore() {
    Release();
}

HKEY Win32RegistryStore::Held(std::string_view key, REGSAM access) {
    // The access is not part of the match. A handle left by KeyExists has full access, which
    // covers the query right ReadValue asks for; KeyExists releases first, so a handle opened for
    // reading is not taken as proof of full access.
    if (held_ != nullptr && heldName_ == key) {
        return held_;
    }
    // Let go before the new key is tried, so a failed opening leaves nothing held and the next
    // call tries again.
    Release();
    HKEY opened = nullptr;
    if (::RegOpenKeyExA(root_, std::string(key).c_str(), 0, access, &opened) != ERROR_SUCCESS) {
        return nullptr;
    }
    held_ = opened;
    heldName_ = key;
    return held_;
}

void Win32RegistryStore::Release() {
    if (held_ != nullptr) {
        ::RegCloseKey(held_);
        held_ = nullptr;
        heldName_.clear();
    }
}

// Opened anew, so that a key deleted since it was last held is not found.
bool Win32RegistryStore::KeyExists(std::string_view key) {
    Release();
    return Held(key, KEY_ALL_ACCESS) != nullptr;
}

bool Win32RegistryStore::CreateKey(std::string_view key) {
    HKEY created = nullptr;
    // An existing key is opened rather than replaced, so true means that the key is there now, not
    // that it was new.
    if (::RegCreateKeyExA(root_, std::string(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &created, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    ::RegCloseKey(created);
    return true;
}

// Most values fit the first buffer, which saves asking for the size first.
RegLookup Win32RegistryStore::ReadValue(std::string_view key, std::string_view name) {
    const HKEY opened = Held(key, KEY_QUERY_VALUE);
    if (opened == nullptr) {
        return {RegLookup::State::Unreadable, {}};
    }
    const std::string valueName(name);
    DWORD type = REG_NONE;
    std::string data(256, '\0');
    auto size = static_cast<DWORD>(data.size());
    LSTATUS status = ::RegQueryValueExA(opened, valueName.c_str(), nullptr, &type,
                                        reinterpret_cast<BYTE*>(data.data()), &size);
    // The value may grow between two calls; ask again with the size it has now.
    while (status == ERROR_MORE_DATA) {
        // On this error the call has put the needed number of bytes into size, which also tells
        // the next call how large the buffer is.
        data.resize(size);
        status = ::RegQueryValueExA(opened, valueName.c_str(), nullptr, &type,
                                    reinterpret_cast<BYTE*>(data.data()), &size);
    }
    if (status == ERROR_SUCCESS) {
        // Cut to the bytes delivered: a four-byte number leaves 4 of the 256. A terminating null
        // stored with a string stays in the data.
        data.resize(size);
        return {RegLookup::State::Found, {type, data}};
    }
    // Kept apart from other failures: an absent value gives the default lookup, a refused read
    // gives Unreadable.
    if (status == ERROR_FILE_NOT_FOUND) {
        return {};
    }
    return {RegLookup::State::Unreadable, {}};
}

RegStored Win32RegistryStore::WriteValues(std::string_view key,
                                          const std::vector<RegWrite>& values) {
    const OpenedKey opened(root_, key, KEY_SET_VALUE);
    RegStored stored;
    if (!opened.Open()) {
        return stored;
    }
    for (const RegWrite& write : values) {
        const std::string& data = write.value.data;
        if (::RegSetValueExA(opened.Handle(), write.name.c_str(), 0, write.value.type,
                             reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size())) != ERROR_SUCCESS) {
            // Stopping at the first refusal keeps the count a prefix: if the third of five fails,
            // the first two were stored and the last two were not tried.
            break;
        }
        ++stored.count;
    }
    return stored;
}

std::unique_ptr<RegistryStore> UserRegistryStore() {
    return std::make_unique<Win32RegistryStore>();
}

} // namespace timer

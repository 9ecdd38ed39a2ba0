#include "Win32RegistryStore.h"

#include <string>

namespace timer {
namespace {

// An open key, closed when it goes.
class OpenedKey {
public:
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
    HKEY key_ = nullptr;
    LSTATUS status_;
};

} // namespace

bool Win32RegistryStore::KeyExists(std::string_view key) {
    return OpenedKey(root_, key, KEY_ALL_ACCESS).Open();
}

bool Win32RegistryStore::CreateKey(std::string_view key) {
    HKEY created = nullptr;
    if (::RegCreateKeyExA(root_, std::string(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                          KEY_ALL_ACCESS, nullptr, &created, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    ::RegCloseKey(created);
    return true;
}

RegLookup Win32RegistryStore::ReadValue(std::string_view key, std::string_view name) {
    const OpenedKey opened(root_, key, KEY_QUERY_VALUE);
    if (!opened.Open()) {
        return {RegLookup::State::Unreadable, {}};
    }
    const std::string valueName(name);
    DWORD type = REG_NONE;
    DWORD size = 0;
    LSTATUS status =
        ::RegQueryValueExA(opened.Handle(), valueName.c_str(), nullptr, &type, nullptr, &size);
    std::string data;
    // The value may grow between the two calls; ask again with the size it has now.
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        data.resize(size);
        status = ::RegQueryValueExA(opened.Handle(), valueName.c_str(), nullptr, &type,
                                    reinterpret_cast<BYTE*>(data.data()), &size);
        if (status == ERROR_SUCCESS) {
            data.resize(size);
            return {RegLookup::State::Found, {type, data}};
        }
    }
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

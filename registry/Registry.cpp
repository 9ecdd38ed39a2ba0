/*
 * Gives typed access to one open key at a time, holding writes back until the key closes. OpenKey
 * works out the full path and closes the previous key; reads look through the pending writes
 * before asking the store; CloseKey hands all the pending writes over in one call. Pending writes
 * exist only while a key is open, since Write refuses them otherwise and CloseKey clears both
 * together.
 */
#include "Registry.h"

#include "ApplicationTexts.h"
#include "Exceptions.h"
#include "RegistryNames.h"

#include <algorithm>
#include <utility>

namespace timer {
namespace {

[[noreturn]] void Fail(std::string_view pattern, std::string_view name) {
    throw ERegistryException(FormatPattern(pattern, name));
}

constexpr std::string_view kGetFailed = "Failed to get data for '%s'";
constexpr std::string_view kSetFailed = "Failed to set data for '%s'";
constexpr std::string_view kWrongType = "Invalid data type for '%s'";

// Drops every trailing backslash, so "App\\" and "App" name the same key; a key of backslashes
// alone becomes the empty path, the root.
std::string Normalised(std::string_view key) {
    while (!key.empty() && key.back() == '\\') {
        key.remove_suffix(1);
    }
    return std::string(key);
}

} // namespace

TRegistry::TRegistry() : TRegistry(UserRegistryStore()) {}

// store_ refers to what owned_ holds, which works because owned_ is declared first and so is
// initialised first.
TRegistry::TRegistry(std::unique_ptr<RegistryStore> store)
    : owned_(std::move(store)), store_(*owned_) {}

TRegistry::~TRegistry() {
    try {
        CloseKey();
    } catch (const std::exception&) {
        // Dropped, as the class comment says.
    }
}

// Empty both when no key is open and when the root is, so the methods that need an open key test
// currentPath_ itself.
const std::string& TRegistry::CurrentPath() const {
    static const std::string none;
    return currentPath_ ? *currentPath_ : none;
}

bool TRegistry::OpenKey(std::string_view key, bool canCreate) {
    std::string path;
    if (key.starts_with('\\')) {
        path = Normalised(key.substr(1));
    } else {
        // With "A" open, "B\" leads to "A\B", and an empty key leads to "A" again.
        const std::string below = Normalised(key);
        path = CurrentPath().empty() ? below
               : below.empty()       ? CurrentPath()
                                     : CurrentPath() + "\\" + below;
    }
    // The path is built before this call, which forgets the open key. If storing the old key's
    // values raises, the new key is not opened.
    CloseKey();
    const bool open = canCreate ? store_.CreateKey(path) : store_.KeyExists(path);
    // When the store refuses, no key is open at all: the previous one is closed already.
    if (open) {
        currentPath_ = path;
    }
    return open;
}

void TRegistry::CloseKey() {
    // Both members are emptied before the store is called, so a throw leaves the key closed and
    // the destructor does not try the same values again.
    const std::vector<RegWrite> writes = std::exchange(pending_, {});
    const std::optional<std::string> path = std::exchange(currentPath_, std::nullopt);
    if (writes.empty()) {
        return;
    }
    const RegStored stored = store_.WriteValues(*path, writes);
    // The count is also the index of the first value not stored: with three writes and a count of
    // 1, writes[1] is named.
    if (stored.count < writes.size()) {
        // The reason goes below the usual text, which keeps its place as the first line.
        const std::string failed = FormatPattern(kSetFailed, writes[stored.count].name);
        throw ERegistryException(
            stored.failure.empty() ? failed : ErrorBoxText(failed) + "\n" + stored.failure);
    }
}

// A value written since the key was opened reads as written.
RegLookup TRegistry::Lookup(std::string_view name) {
    // Searched from the back, so that of two writes to one name the later is read.
    const auto written = std::find_if(pending_.rbegin(), pending_.rend(), [&](const RegWrite& w) {
        return SameRegistryName(w.name, name);
    });
    if (written != pending_.rend()) {
        return {RegLookup::State::Found, written->value};
    }
    return store_.ReadValue(*currentPath_, name);
}

std::string TRegistry::ReadString(std::string_view name) {
    if (!currentPath_) {
        Fail(kGetFailed, name);
    }
    const RegLookup found = Lookup(name);
    if (found.state == RegLookup::State::Unreadable) {
        Fail(kGetFailed, name);
    }
    if (found.state == RegLookup::State::Missing) {
        return {};
    }
    // The type is checked whatever the length: one stray byte is no text either.
    if (found.value.type != kRegSz && found.value.type != kRegExpandSz) {
        Fail(kWrongType, name);
    }
    const std::string& data = found.value.data;
    // Text ends at the first zero byte; data without one is returned whole, since find then gives
    // npos.
    return data.substr(0, data.find('\0'));
}

std::int32_t TRegistry::ReadInteger(std::string_view name) {
    if (!currentPath_) {
        Fail(kGetFailed, name);
    }
    const RegLookup found = Lookup(name);
    // Size is tested before type, so a ten-byte string fails as unreadable data and a four-byte
    // one as the wrong type. Unlike in ReadString, a missing value is an error.
    if (found.state != RegLookup::State::Found || found.value.data.size() > 4) {
        Fail(kGetFailed, name);
    }
    if (found.value.type != kRegDword) {
        Fail(kWrongType, name);
    }
    // The bits are reinterpreted as signed: four bytes of 0xFF read as -1. Data shorter than four
    // bytes counts as having zero high bytes.
    return static_cast<std::int32_t>(DwordBits(found.value.data));
}

std::optional<std::int32_t> TRegistry::TryReadInteger(std::string_view name) {
    if (!currentPath_) {
        return std::nullopt;
    }
    const RegLookup found = Lookup(name);
    if (found.state != RegLookup::State::Found || found.value.type != kRegDword ||
        found.value.data.size() > 4) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(DwordBits(found.value.data));
}

void TRegistry::WriteString(std::string_view name, std::string_view value) {
    // The terminating zero is part of the stored data, as RegValue requires.
    Write(name, {kRegSz, std::string(value) + '\0'});
}

void TRegistry::WriteInteger(std::string_view name, std::int32_t value) {
    Write(name, DwordValue(static_cast<std::uint32_t>(value)));
}

void TRegistry::Write(std::string_view name, const RegValue& value) {
    if (!currentPath_) {
        Fail(kSetFailed, name);
    }
    // Only queued: a store's refusal shows up in CloseKey, not here.
    pending_.push_back({std::string(name), value});
}

} // namespace timer

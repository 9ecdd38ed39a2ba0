#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace timer {

// Registry value types, with the numbers the registry itself uses.
enum RegType : std::uint32_t {
    kRegNone = 0,
    kRegSz = 1,
    kRegExpandSz = 2,
    kRegBinary = 3,
    kRegDword = 4,
};

struct RegValue {
    std::uint32_t type = kRegNone;
    std::string data; // raw bytes; a string carries its terminating zero
    friend bool operator==(const RegValue&, const RegValue&) = default;
};

// A 32-bit integer as the registry stores it: four bytes, least significant first.
inline RegValue DwordValue(std::uint32_t bits) {
    std::string data(4, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<char>(bits >> (8 * i) & 0xFF);
    }
    return {kRegDword, data};
}

// The integer held in up to four such bytes.
inline std::uint32_t DwordBits(std::string_view data) {
    std::uint32_t bits = 0;
    for (std::size_t i = data.size(); i-- > 0;) {
        bits = bits << 8 | static_cast<unsigned char>(data[i]);
    }
    return bits;
}

// One named value to store.
struct RegWrite {
    std::string name;
    RegValue value;
};

// What a read finds: a value, nothing, or a value whose stored form cannot be read.
struct RegLookup {
    enum class State { Missing, Found, Unreadable } state = State::Missing;
    RegValue value;
};

// What a store did with the values it was given: how many it stored, in their order, and
// when not all, why, naming what it could not change (empty when the store cannot tell).
struct RegStored {
    std::size_t count = 0;
    std::string failure;
};

// A per-user hive: keys are paths below HKEY_CURRENT_USER such as "SOFTWARE\Vendor\App",
// compared without regard to case. On Linux a text file; on Windows the registry itself.
class RegistryStore {
public:
    virtual ~RegistryStore() = default;

    // False when the key is not there. Throws ERegistryException when the store itself is
    // damaged or cannot be read, saying where and what.
    virtual bool KeyExists(std::string_view key) = 0;
    // False when the key can be neither found nor made. A store may make a missing key only
    // when values are first stored under it: the settings file does, so that the key never
    // reaches the disk without them.
    virtual bool CreateKey(std::string_view key) = 0;
    virtual RegLookup ReadValue(std::string_view key, std::string_view name) = 0;
    // Stores the values under a key made or found by CreateKey, in the order given, all at
    // once where the store can. TRegistry hands over all the values written to a key in one
    // call, when it closes.
    virtual RegStored WriteValues(std::string_view key, const std::vector<RegWrite>& values) = 0;
};

// The current user's own store on this system.
std::unique_ptr<RegistryStore> UserRegistryStore();

} // namespace timer

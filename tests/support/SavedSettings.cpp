/*
 * Builds one set of settings that a test can either compare as the text of a settings file or put
 * into a registry store. The values sit in a vector whose order is the order of the lines in the
 * file, and the With methods replace a value in place or append it. Each entry holds either a
 * typed value or a raw line, and the raw line wins when the text is made.
 */
#include "SavedSettings.h"

#include "ProgramIdentity.h"
#include "RegistryNames.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace timer::testing {
namespace {

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

std::string Hex(const RegValue& value) {
    char item[16];
    // The longest prefix, with an eight-digit type, is 14 characters, so it fits with its
    // terminator. Type 2 with the bytes 41 and 00 gives hex(2):41,00.
    std::snprintf(item, sizeof item, value.type == kRegBinary ? "hex:" : "hex(%x):", value.type);
    std::string data = item;
    for (std::size_t i = 0; i < value.data.size(); ++i) {
        std::snprintf(item, sizeof item, "%s%02x", i == 0 ? "" : ",",
                      static_cast<unsigned char>(value.data[i]));
        data += item;
    }
    return data;
}

// What a value's line holds after '=', in the export form.
std::string Data(const RegValue& value) {
    const std::string_view bytes = value.data;
    // The quoted form cannot show where zeros stand, so it serves only text with exactly one zero,
    // at its end. Other string data is written as hex, byte for byte.
    if (value.type == kRegSz && bytes.ends_with('\0') && bytes.find('\0') == bytes.size() - 1) {
        return Quoted(bytes.substr(0, bytes.size() - 1));
    }
    // A value of 160 becomes dword:000000a0; a dword of any other size than four bytes falls
    // through to hex.
    if (value.type == kRegDword && bytes.size() == 4) {
        char data[16];
        std::snprintf(data, sizeof data, "dword:%08x", DwordBits(bytes));
        return data;
    }
    return Hex(value);
}

std::string Key() {
    return std::string(identity::kRegistryKey.substr(1));
}

} // namespace

RegValue TextValue(std::string_view text) {
    // The zero is added as a counted byte, because Data() looks for it among the bytes.
    return {kRegSz, std::string(text) + '\0'};
}

RegValue IntegerValue(std::int64_t value) {
    // Keeps the low 32 bits, so -1 is stored as ffffffff.
    return DwordValue(static_cast<std::uint32_t>(value));
}

// The order matters: FileText() writes the values as they stand here, and tests compare the whole
// text.
SavedSettings::SavedSettings()
    : values_{
          {"resetTime", TextValue("0"), {}},     {"itemIndex", IntegerValue(0), {}},
          {"formHeight", IntegerValue(160), {}}, {"formWidth", IntegerValue(233), {}},
          {"formTop", IntegerValue(109), {}},    {"formLeft", IntegerValue(192), {}},
          {"alwaysOnTop", IntegerValue(0), {}},
      } {}

SavedSettings SavedSettings::EmptyKey() {
    SavedSettings none;
    none.values_.clear();
    return none;
}

SavedSettings::Value& SavedSettings::Named(std::string_view name) {
    const auto found = std::find_if(values_.begin(), values_.end(), [&](const Value& value) {
        return SameRegistryName(value.name, name);
    });
    // The reference holds only until values_ next grows, so callers assign through it at once.
    return found != values_.end() ? *found : values_.emplace_back(Value{std::string(name), {}, {}});
}

SavedSettings& SavedSettings::With(std::string_view name, RegValue value) {
    // Replaces the whole entry: the name takes the new spelling, and a raw line set earlier is
    // dropped.
    Named(name) = {std::string(name), std::move(value), {}};
    return *this;
}

SavedSettings& SavedSettings::WithText(std::string_view name, std::string_view text) {
    return With(name, TextValue(text));
}

SavedSettings& SavedSettings::WithInteger(std::string_view name, std::int64_t value) {
    return With(name, IntegerValue(value));
}

SavedSettings& SavedSettings::WithBounds(int left, int top, int width, int height) {
    // Follows the order of the defaults, which shows when these values are new, as after
    // EmptyKey().
    return WithInteger("formHeight", height)
        .WithInteger("formWidth", width)
        .WithInteger("formTop", top)
        .WithInteger("formLeft", left);
}

SavedSettings& SavedSettings::WithLine(std::string_view name, std::string data) {
    // The data must not be empty, since an empty one means that the typed value is used.
    Named(name) = {std::string(name), {}, std::move(data)};
    return *this;
}

SavedSettings& SavedSettings::Without(std::string_view name) {
    std::erase_if(values_, [&](const Value& value) { return SameRegistryName(value.name, name); });
    return *this;
}

std::string SavedSettings::FileText() const {
    std::string text = "REGEDIT4\n\n[HKEY_CURRENT_USER\\" + Key() + "]\n";
    for (const Value& value : values_) {
        text +=
            Quoted(value.name) + "=" + (value.data.empty() ? Data(value.value) : value.data) + "\n";
    }
    return text;
}

void SavedSettings::StoreIn(RegistryStore& store) const {
    std::vector<RegWrite> writes;
    for (const Value& value : values_) {
        // Thrown while the writes are still being gathered, so the store is left untouched.
        if (!value.data.empty()) {
            throw std::logic_error("only a settings file holds a line of its own, as " +
                                   value.name + "'s");
        }
        writes.push_back({value.name, value.value});
    }
    // The key has to exist first: MemoryRegistryStore stores nothing under a missing one.
    store.CreateKey(Key());
    store.WriteValues(Key(), writes);
}

} // namespace timer::testing

#pragma once

#include "RegistryStore.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace timer::testing {

// The settings as a run saves them, for a test to store before a start or to compare with
// what a run stored: by default the values a first run saves at the design's bounds. A test
// sets a value to another (of another type, too), leaves one out, stores a line the reader
// cannot read, or adds a value the program does not know; a new stored value is one more
// row of the defaults.
class SavedSettings {
public:
    struct Value {
        std::string name;
        RegValue value;
        std::string data; // when not empty, what its line in the file holds after '=', as it is
    };

    SavedSettings();
    // The key with no values at all.
    static SavedSettings EmptyKey();

    // The value of that name becomes this one, in its place; a new name goes after the rest.
    SavedSettings& With(std::string_view name, RegValue value);
    SavedSettings& WithText(std::string_view name, std::string_view text);
    SavedSettings& WithInteger(std::string_view name, std::int64_t value);
    // The four bounds of the window, as a run stores them.
    SavedSettings& WithBounds(int left, int top, int width, int height);
    // The file holds the value's line with this data after '=', however wrong.
    SavedSettings& WithLine(std::string_view name, std::string data);
    SavedSettings& Without(std::string_view name);

    const std::vector<Value>& Values() const { return values_; }
    // The settings file: a registry export holding the program's key with the values.
    std::string FileText() const;
    // The values stored in a registry store under the program's key, all in one call.
    void StoreIn(RegistryStore& store) const;

private:
    Value& Named(std::string_view name);

    std::vector<Value> values_;
};

// A string value with its terminating zero, and a 32-bit integer, as the registry holds them.
RegValue TextValue(std::string_view text);
RegValue IntegerValue(std::int64_t value);

} // namespace timer::testing

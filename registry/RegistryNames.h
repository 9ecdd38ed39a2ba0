#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace timer {

// Keys and value names in the registry are told apart without regard to the case of
// their ASCII letters.
constexpr char RegistryLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool SameRegistryName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return RegistryLower(x) == RegistryLower(y);
           });
}

inline std::string RegistryLowerName(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), RegistryLower);
    return lower;
}

} // namespace timer

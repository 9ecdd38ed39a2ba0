#pragma once

#include "RegistryStore.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace timer {

// A registry export file ("REGEDIT4") held as its lines, so that whatever the program does
// not understand is written back exactly as it was read, with the file's byte order mark
// and line ends. A key may have several sections; they apply in their order, as regedit
// applies them, so a value in a later one overrides the same value in an earlier one.
class RegFile {
public:
    static constexpr std::string_view kSignature = "REGEDIT4";
    static constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

    // Nullopt when the text is not a registry file.
    static std::optional<RegFile> Parse(std::string_view text);
    static RegFile Empty();

    std::string Text() const;

    bool HasKey(std::string_view key) const;
    void AddKey(std::string_view key);
    RegLookup Read(std::string_view key, std::string_view name) const;
    void Write(std::string_view key, std::string_view name, const RegValue& value);

private:
    struct Entry {
        std::size_t first; // its first line
        std::size_t count; // lines, with continuations
        std::string name;
        bool dangling; // its last line asks for a continuation that the key does not have
    };

    // The header lines of the key's sections, in their order.
    std::vector<std::size_t> Sections(std::string_view key) const;
    std::size_t SectionEnd(std::size_t header) const;
    std::vector<Entry> Entries(std::size_t header) const;
    std::optional<Entry> Find(std::string_view key, std::string_view name) const;
    std::string Logical(const Entry& entry) const;

    std::vector<std::string> lines_; // without the file's line ends
    bool bom_ = false;
    bool crlf_ = false;
};

} // namespace timer

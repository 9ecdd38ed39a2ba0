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

    // The text of one value line (for tests and tools).
    static std::string FormatValue(std::string_view name, const RegValue& value);

    // What the reader finds, for tests and tools: the lines as they are, every value that
    // Read can reach by its key and name, and the lines that hold one of them.
    struct ValueName {
        std::string key;
        std::string name;
    };
    struct LineSpan {
        std::size_t first;
        std::size_t count;
    };
    const std::vector<std::string>& Lines() const { return lines_; }
    std::vector<ValueName> ValueNames() const;
    std::optional<LineSpan> ValueLines(std::string_view key, std::string_view name) const;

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

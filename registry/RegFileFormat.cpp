/*
 * Turns registry export text into lines and back, and reads or changes single values in those
 * lines. Parse splits the text; Read and Write locate a value through Sections, Entries and Find,
 * which work with line indexes that go stale as soon as lines are inserted or erased. Read joins a
 * value's lines with Logical and decodes them with ParseData, while Write encodes with ValueLine
 * and touches only the lines of that value. ParseData and ValueLine must stay each other's
 * inverse, or saved values come back changed.
 */
#include "RegFileFormat.h"

#include "Digits.h"
#include "RegistryNames.h"

#include <algorithm>
#include <cstdio>

namespace timer {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Newlines need no mention here because Parse has already split on them. The carriage return does:
// it lets the signature match before Parse has stripped the line ends.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// At most `most` hexadecimal digits, as a 32-bit number.
std::optional<std::uint32_t> ParseHexNumber(std::string_view digits, std::size_t most) {
    // Longer input is refused, not cut: nine digits after "dword:" make the value unreadable.
    if (digits.size() > most) {
        return std::nullopt;
    }
    const auto value = DigitsValue(digits, 16, 0xFFFFFFFFu);
    return value ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*value)) : std::nullopt;
}

// Line breaks must be escaped, since a raw one would split the value over two lines of the file.
// TakeQuoted undoes these four escapes.
std::string Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A quoted text at the start of `s`; moves `s` past it. Nullopt when it never closes.
std::optional<std::string> TakeQuoted(std::string_view& s) {
    if (s.empty() || s.front() != '"') {
        return std::nullopt;
    }
    std::string out;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            return out;
        }
        // The escaped character is consumed together with its backslash, so that an escaped quote
        // does not end the text.
        if (c == '\\' && i + 1 < s.size()) {
            const char next = s[++i];
            if (next == 'n') {
                out += '\n';
            } else if (next == 'r') {
                out += '\r';
            } else if (next == '\\' || next == '"') {
                out += next;
            } else {
                // An unknown escape keeps its backslash: \t in the file stays those two characters
                // and does not become a tab.
                out += c;
                out += next;
            }
            continue;
        }
        out += c;
    }
    return std::nullopt;
}

// An empty list gives empty data, and a comma at the end is accepted: "01," yields the single byte
// 01. Entries that break off after a comma rely on this.
std::optional<std::string> ParseHexBytes(std::string_view list) {
    std::string bytes;
    list = Trim(list);
    while (!list.empty()) {
        const auto comma = list.find(',');
        const std::string_view item = Trim(list.substr(0, comma));
        const auto byte = ParseHexNumber(item, 2);
        if (!byte) {
            return std::nullopt;
        }
        bytes += static_cast<char>(*byte);
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
    }
    return bytes;
}

std::string HexBytes(std::string_view bytes) {
    std::string out;
    char item[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The cast keeps a byte above 7f from being sign-extended to eight digits. Two digits and
        // the terminator fit in the buffer, and bytes 01 AB come out as "01,ab".
        std::snprintf(item, sizeof item, "%02x", static_cast<unsigned char>(bytes[i]));
        out += (i == 0 ? "" : ",") + std::string(item);
    }
    return out;
}

// The data after "name"=: a value, a deletion (Missing), or Unreadable.
RegLookup ParseData(std::string_view data) {
    data = Trim(data);
    if (data == "-") {
        return {};
    }
    if (!data.empty() && data.front() == '"') {
        auto text = TakeQuoted(data);
        // Anything but blanks after the closing quote makes the value unreadable.
        if (!text || !Trim(data).empty()) {
            return {RegLookup::State::Unreadable, {}};
        }
        // Registry text is stored with its terminator, so "AB" becomes three bytes; ValueLine
        // takes the terminator off again.
        return {RegLookup::State::Found, {kRegSz, *text + '\0'}};
    }
    if (data.starts_with("dword:")) {
        const auto number = ParseHexNumber(Trim(data.substr(6)), 8);
        if (!number) {
            return {RegLookup::State::Unreadable, {}};
        }
        return {RegLookup::State::Found, DwordValue(*number)};
    }
    std::uint32_t type = kRegBinary;
    // For "hex(7):61,00" close is 5, the type is the one digit at index 4, and seven characters
    // are dropped to leave "61,00".
    if (data.starts_with("hex(")) {
        const auto close = data.find("):");
        const auto number = close == std::string_view::npos
                                ? std::nullopt
                                : ParseHexNumber(data.substr(4, close - 4), 8);
        if (!number) {
            return {RegLookup::State::Unreadable, {}};
        }
        type = *number;
        data.remove_prefix(close + 2);
    } else if (data.starts_with("hex:")) {
        data.remove_prefix(4);
    } else {
        return {RegLookup::State::Unreadable, {}};
    }
    const auto bytes = ParseHexBytes(data);
    if (!bytes) {
        return {RegLookup::State::Unreadable, {}};
    }
    return {RegLookup::State::Found, {type, *bytes}};
}

// The name of a value line ("name"= or @=), and where its data begins.
std::optional<std::pair<std::string, std::string_view>> SplitValueLine(std::string_view line) {
    line = Trim(line);
    std::string name;
    // The key's default value, written @, is represented by an empty name.
    if (!line.empty() && line.front() == '@') {
        line.remove_prefix(1);
    } else if (auto quoted = TakeQuoted(line)) {
        name = std::move(*quoted);
    } else {
        return std::nullopt;
    }
    line = Trim(line);
    if (line.empty() || line.front() != '=') {
        return std::nullopt;
    }
    // The second half is a view into the caller's line, so that line must outlive the result.
    return std::pair{std::move(name), line.substr(1)};
}

bool StartsValue(std::string_view line) {
    line = Trim(line);
    return !line.empty() && (line.front() == '"' || line.front() == '@');
}

bool ContinuesOnNextLine(std::string_view line) {
    line = Trim(line);
    return !line.empty() && line.back() == '\\';
}

std::string HeaderFor(std::string_view key) {
    return "[" + std::string(RegFile::kRoot) + "\\" + std::string(key) + "]";
}

// The line that holds a value, in the export form.
std::string ValueLine(std::string_view name, const RegValue& value) {
    const std::string quotedName = name.empty() ? "@" : "\"" + Escape(name) + "\"";
    const std::string_view data = value.data;
    // Only text whose single null is its last byte can be written in quotes. Three bytes "AB" and
    // null pass, as the null is found at 2, which is 3 - 1. Text with no null, or with one inside,
    // falls through to the hex form, which keeps its exact bytes.
    if (value.type == kRegSz && !data.empty() && data.find('\0') == data.size() - 1) {
        return quotedName + "=\"" + Escape(data.substr(0, data.size() - 1)) + "\"";
    }
    // A number of any other length also goes to the typed hex form below, so no bytes are lost.
    if (value.type == kRegDword && data.size() == 4) {
        char text[16];
        std::snprintf(text, sizeof text, "%08x", DwordBits(data));
        return quotedName + "=dword:" + text;
    }
    if (value.type == kRegBinary) {
        return quotedName + "=hex:" + HexBytes(data);
    }
    char type[16];
    std::snprintf(type, sizeof type, "%x", value.type);
    return quotedName + "=hex(" + type + "):" + HexBytes(data);
}

} // namespace

std::optional<RegFile> RegFile::Parse(std::string_view text) {
    RegFile file;
    file.bom_ = text.starts_with(kBom);
    if (file.bom_) {
        text.remove_prefix(kBom.size());
    }
    std::size_t at = 0;
    while (at < text.size()) {
        const auto end = text.find('\n', at);
        file.lines_.emplace_back(text.substr(at, end == std::string_view::npos ? end : end - at));
        // Text that ends in a newline gives no extra empty line: after "a\n" the position equals
        // the size and the loop stops.
        at = end == std::string_view::npos ? text.size() : end + 1;
    }
    if (file.lines_.empty() || Trim(file.lines_.front()) != kSignature) {
        return std::nullopt;
    }
    // The first line sets the line ends of the whole file; lines read without its carriage
    // return are written with it, so that a rewrite never mixes the two kinds.
    file.crlf_ = file.lines_.front().ends_with('\r');
    // When the first line ends in a plain newline, a carriage return on a later line stays part of
    // that line and is written back with it.
    if (file.crlf_) {
        for (std::string& line : file.lines_) {
            if (line.ends_with('\r')) {
                line.pop_back();
            }
        }
    }
    return file;
}

RegFile RegFile::Empty() {
    RegFile file;
    // The empty second line separates the signature from the first key, and AddKey then sees that
    // no further blank is needed.
    file.lines_ = {std::string(kSignature), ""};
    return file;
}

std::string RegFile::Text() const {
    const std::string_view lineEnd = crlf_ ? "\r\n" : "\n";
    std::string text(bom_ ? kBom : "");
    for (const std::string& line : lines_) {
        text += line;
        text += lineEnd;
    }
    return text;
}

std::vector<std::size_t> RegFile::Sections(std::string_view key) const {
    const std::string header = HeaderFor(key);
    std::vector<std::size_t> sections;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (SameRegistryName(Trim(lines_[i]), header)) {
            sections.push_back(i);
        }
    }
    return sections;
}

// Any line that opens with a bracket ends the section, whichever key it names; without one the
// section runs to the end of the file.
std::size_t RegFile::SectionEnd(std::size_t header) const {
    for (std::size_t i = header + 1; i < lines_.size(); ++i) {
        if (Trim(lines_[i]).starts_with('[')) {
            return i;
        }
    }
    return lines_.size();
}

std::vector<RegFile::Entry> RegFile::Entries(std::size_t header) const {
    std::vector<Entry> entries;
    const std::size_t end = SectionEnd(header);
    for (std::size_t i = header + 1; i < end; ++i) {
        if (!StartsValue(lines_[i])) {
            continue;
        }
        // A line that starts like a value but cannot be split gets no entry, so it stays in the
        // file and is never matched by name.
        const auto split = SplitValueLine(lines_[i]);
        Entry entry{i, 1, split ? split->first : std::string(), false};
        // Only the hexadecimal forms go on over several lines, up to the next key at most.
        const bool hex = split && Trim(split->second).starts_with("hex");
        while (hex && ContinuesOnNextLine(lines_[entry.first + entry.count - 1])) {
            if (entry.first + entry.count == end) {
                entry.dangling = true;
                break;
            }
            ++entry.count;
        }
        // Moves to the entry's last line, so that its continuations are not examined as values of
        // their own.
        i = entry.first + entry.count - 1;
        if (split) {
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

std::string RegFile::Logical(const Entry& entry) const {
    std::string text;
    for (std::size_t i = entry.first; i < entry.first + entry.count; ++i) {
        std::string_view part = Trim(lines_[i]);
        if (i + 1 < entry.first + entry.count || entry.dangling) {
            part.remove_suffix(1);
        }
        text += part;
    }
    return text;
}

bool RegFile::HasKey(std::string_view key) const {
    return !Sections(key).empty();
}

void RegFile::AddKey(std::string_view key) {
    if (HasKey(key)) {
        return;
    }
    if (!lines_.empty() && !Trim(lines_.back()).empty()) {
        lines_.emplace_back();
    }
    lines_.push_back(HeaderFor(key));
}

// The value a reader takes: the last with the name in the last of the key's sections that
// has one, as regedit applies the sections in their order.
std::optional<RegFile::Entry> RegFile::Find(std::string_view key, std::string_view name) const {
    const std::vector<std::size_t> sections = Sections(key);
    // Both searches run backwards, so the first match is the one that takes effect. A deletion
    // line counts as a match, and Read then reports the value as missing even if an earlier line
    // sets it.
    for (auto section = sections.rbegin(); section != sections.rend(); ++section) {
        const std::vector<Entry> entries = Entries(*section);
        const auto found = std::find_if(entries.rbegin(), entries.rend(), [&](const Entry& e) {
            return SameRegistryName(e.name, name);
        });
        if (found != entries.rend()) {
            return *found;
        }
    }
    return std::nullopt;
}

RegLookup RegFile::Read(std::string_view key, std::string_view name) const {
    const auto found = Find(key, name);
    if (!found) {
        return {};
    }
    // The joined text needs a name of its own because the split returns a view into it. The split
    // cannot fail here: Entries keeps only lines that passed it, and joining leaves the name and
    // the equals sign in place.
    const std::string logical = Logical(*found);
    return ParseData(SplitValueLine(logical)->second);
}

void RegFile::Write(std::string_view key, std::string_view name, const RegValue& value) {
    // Guarantees at least one section, which the call to back() further down depends on.
    AddKey(key);
    const std::string line = ValueLine(name, value);
    if (const auto found = Find(key, name)) {
        const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(found->first);
        // Removes the old value with all its continuation lines; leftovers would be stray hex
        // data. The position for the insertion is computed afresh, since erasing invalidates the
        // iterator.
        lines_.erase(first, first + static_cast<std::ptrdiff_t>(found->count));
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(found->first), line);
        return;
    }
    // A new value goes to the key's last section, after every line a reader applies.
    const std::size_t header = Sections(key).back();
    const std::vector<Entry> entries = Entries(header);
    std::size_t at = header + 1;
    if (!entries.empty()) {
        // A last value that asks for a continuation would take in a line added after it.
        const Entry& last = entries.back();
        at = last.dangling ? last.first : last.first + last.count;
    }
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), line);
}

} // namespace timer

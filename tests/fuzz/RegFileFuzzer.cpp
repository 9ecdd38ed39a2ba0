#include "RegFileFormat.h"
#include "RegistryNames.h"
#include "SavedSettings.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using timer::RegFile;
using timer::RegLookup;
using timer::RegValue;

constexpr std::string_view kKey = "SOFTWARE\\Quorvane\\Timer";

struct Written {
    std::string key;
    std::string name;
    RegValue value;
};

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool SameLookup(const RegLookup& a, const RegLookup& b) {
    return a.state == b.state && a.value == b.value;
}

bool WasWritten(const std::vector<Written>& writes, std::string_view key, std::string_view name) {
    for (const Written& write : writes) {
        if (timer::SameRegistryName(write.key, key) && timer::SameRegistryName(write.name, name)) {
            return true;
        }
    }
    return false;
}

// The lines of `part`, in their order, each somewhere in `whole`.
bool InOrder(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    std::size_t at = 0;
    for (const std::string& line : part) {
        while (at < whole.size() && whole[at] != line) {
            ++at;
        }
        if (at == whole.size()) {
            return false;
        }
        ++at;
    }
    return true;
}

// Every line of a text whose first line ends in CR LF ends so too.
bool LineEndsAsTheFirst(std::string_view text) {
    const auto first = text.find('\n');
    if (first == std::string_view::npos || first == 0 || text[first - 1] != '\r') {
        return true;
    }
    for (auto end = first; end != std::string_view::npos; end = text.find('\n', end + 1)) {
        if (text[end - 1] != '\r') {
            return false;
        }
    }
    return true;
}

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The lines of a text that RegFile wrote, as it holds them: without the byte order mark,
// and without the carriage return of every line end when the first line ends in one.
std::vector<std::string> LinesOf(std::string_view text) {
    if (text.starts_with(kBom)) {
        text.remove_prefix(kBom.size());
    }
    std::vector<std::string> lines;
    for (auto end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
        lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (!lines.empty() && lines.front().ends_with('\r')) {
        for (std::string& line : lines) {
            if (line.ends_with('\r')) {
                line.pop_back();
            }
        }
    }
    return lines;
}

// The name a line gives a value when it begins with one ("name" or @), its escapes read;
// nullopt for any other line.
std::optional<std::string> NameOf(std::string_view line) {
    line = Trim(line);
    if (line.starts_with('@')) {
        return std::string();
    }
    if (!line.starts_with('"')) {
        return std::nullopt;
    }
    std::string name;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '"') {
            return name;
        }
        if (line[i] == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            if (next == 'n') {
                name += '\n';
            } else if (next == 'r') {
                name += '\r';
            } else if (next == '\\' || next == '"') {
                name += next;
            } else {
                name += '\\';
                name += next;
            }
            continue;
        }
        name += line[i];
    }
    return std::nullopt;
}

struct ValueName {
    std::string key;
    std::string name;
};

// Every value that a line names below a header of the current user's keys: what a reader
// may reach, and a few more (lines that continue another value, say), which read the same
// before a write and after it.
std::vector<ValueName> NamedValues(const std::vector<std::string>& lines) {
    const std::string prefix = "[" + std::string(RegFile::kRoot) + "\\";
    std::vector<ValueName> named;
    std::optional<std::string> key;
    for (const std::string& line : lines) {
        const std::string_view trimmed = Trim(line);
        if (trimmed.starts_with('[')) {
            const bool ours = trimmed.size() > prefix.size() && trimmed.ends_with(']') &&
                              timer::SameRegistryName(trimmed.substr(0, prefix.size()), prefix);
            key = ours ? std::optional<std::string>(
                             trimmed.substr(prefix.size(), trimmed.size() - prefix.size() - 1))
                       : std::nullopt;
            continue;
        }
        const auto name = NameOf(line);
        if (!key || !name) {
            continue;
        }
        const bool known = std::any_of(named.begin(), named.end(), [&](const ValueName& v) {
            return timer::SameRegistryName(v.key, *key) && timer::SameRegistryName(v.name, *name);
        });
        if (!known) {
            named.push_back({*key, *name});
        }
    }
    return named;
}

// What a save and a hand edit do to a file: the values a run saves, one value that was
// there overwritten, and a value added to every key the reader reaches.
std::vector<Written> WritesFor(const std::vector<ValueName>& names, std::string_view input) {
    timer::testing::SavedSettings saved;
    saved.WithText("resetTime", input.substr(0, 12))
        .WithInteger("itemIndex", -1)
        .WithBounds(191, 114, 232, 167);
    std::vector<Written> writes;
    for (const timer::testing::SavedSettings::Value& value : saved.Values()) {
        writes.push_back({std::string(kKey), value.name, value.value});
    }
    if (!names.empty()) {
        const ValueName& chosen = names[input.size() % names.size()];
        writes.push_back(
            {chosen.key, chosen.name, {timer::kRegBinary, std::string(input.substr(0, 5))}});
    }
    std::set<std::string> keys;
    for (const ValueName& value : names) {
        if (keys.insert(timer::RegistryLowerName(value.key)).second) {
            writes.push_back({value.key, "added \"\\", {7, std::string("a\0b\0\0", 5)}});
        }
    }
    return writes;
}

// The lines that no write may change: all but those of the values written, that is a line
// that names one (under any key) and the lines after it that each follow a line ending in
// a backslash, as a continued value's do.
std::vector<std::string> KeptLines(const std::vector<std::string>& lines,
                                   const std::vector<Written>& writes) {
    std::vector<std::string> kept;
    bool continued = false;
    for (const std::string& line : lines) {
        const auto name = NameOf(line);
        const bool written =
            continued ||
            (name && std::any_of(writes.begin(), writes.end(), [&](const Written& write) {
                 return timer::SameRegistryName(write.name, *name);
             }));
        if (written) {
            continued = Trim(line).ends_with('\\');
        } else {
            kept.push_back(line);
        }
    }
    return kept;
}

} // namespace

// Invariants: any text parses without a crash or undefined behaviour. After the writes, the
// text parses again, to the same text; every value written reads back as written; every
// value the reader found before that was not overwritten reads as it did; every line
// except those of the overwritten values is still there, unchanged and in its order; and
// the text keeps the byte order mark it had, with the line end of its first line at every
// line.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto parsed = RegFile::Parse(input);
    const bool parsedAsItIs = parsed.has_value();
    if (!parsed) {
        parsed = RegFile::Parse("REGEDIT4\n" + std::string(input));
    }
    Require(parsed.has_value());
    const RegFile before = *parsed;
    const std::vector<std::string> lines = LinesOf(before.Text());
    const std::vector<ValueName> names = NamedValues(lines);
    const std::vector<Written> writes = WritesFor(names, input);
    const std::vector<std::string> kept = KeptLines(lines, writes);

    RegFile after = before;
    for (const Written& write : writes) {
        after.Write(write.key, write.name, write.value);
    }
    const std::string text = after.Text();
    const auto reread = RegFile::Parse(text);
    Require(reread.has_value());
    Require(reread->Text() == text);
    Require(text.starts_with(kBom) == (parsedAsItIs && input.starts_with(kBom)));
    Require(LineEndsAsTheFirst(text));
    for (auto write = writes.begin(); write != writes.end(); ++write) {
        const std::vector<Written> later(write + 1, writes.end());
        if (!WasWritten(later, write->key, write->name)) {
            Require(SameLookup(reread->Read(write->key, write->name),
                               {RegLookup::State::Found, write->value}));
        }
    }
    for (const ValueName& value : names) {
        if (!WasWritten(writes, value.key, value.name)) {
            Require(SameLookup(reread->Read(value.key, value.name),
                               before.Read(value.key, value.name)));
        }
    }
    Require(InOrder(kept, LinesOf(text)));
    return 0;
}

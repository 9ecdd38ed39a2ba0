#include "RegFileFormat.h"
#include "RegistryNames.h"

#include <cstdint>
#include <cstdlib>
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

// What a save and a hand edit do to a file: the program's six values, one value that was
// there overwritten, and a value added to every key the reader reaches.
std::vector<Written> WritesFor(const RegFile& file, std::string_view input) {
    std::vector<Written> writes{
        {std::string(kKey), "resetTime", {timer::kRegSz, std::string(input.substr(0, 12)) + '\0'}},
        {std::string(kKey), "itemIndex", timer::DwordValue(0xFFFFFFFF)},
        {std::string(kKey), "formHeight", timer::DwordValue(167)},
        {std::string(kKey), "formWidth", timer::DwordValue(232)},
        {std::string(kKey), "formTop", timer::DwordValue(114)},
        {std::string(kKey), "formLeft", timer::DwordValue(191)}};
    const std::vector<RegFile::ValueName> names = file.ValueNames();
    if (!names.empty()) {
        const RegFile::ValueName& chosen = names[input.size() % names.size()];
        writes.push_back(
            {chosen.key, chosen.name, {timer::kRegBinary, std::string(input.substr(0, 5))}});
    }
    std::set<std::string> keys;
    for (const RegFile::ValueName& value : names) {
        if (keys.insert(timer::RegistryLowerName(value.key)).second) {
            writes.push_back({value.key, "added \"\\", {7, std::string("a\0b\0\0", 5)}});
        }
    }
    return writes;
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
    const std::vector<Written> writes = WritesFor(before, input);

    std::vector<bool> replaced(before.Lines().size(), false);
    for (const Written& write : writes) {
        if (const auto span = before.ValueLines(write.key, write.name)) {
            for (std::size_t i = span->first; i < span->first + span->count; ++i) {
                replaced[i] = true;
            }
        }
    }
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < replaced.size(); ++i) {
        if (!replaced[i]) {
            kept.push_back(before.Lines()[i]);
        }
    }

    RegFile after = before;
    for (const Written& write : writes) {
        after.Write(write.key, write.name, write.value);
    }
    const std::string text = after.Text();
    const auto reread = RegFile::Parse(text);
    Require(reread.has_value());
    Require(reread->Text() == text);
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    Require(text.starts_with(kBom) == (parsedAsItIs && input.starts_with(kBom)));
    Require(LineEndsAsTheFirst(text));
    for (auto write = writes.begin(); write != writes.end(); ++write) {
        const std::vector<Written> later(write + 1, writes.end());
        if (!WasWritten(later, write->key, write->name)) {
            Require(SameLookup(reread->Read(write->key, write->name),
                               {RegLookup::State::Found, write->value}));
        }
    }
    for (const RegFile::ValueName& value : before.ValueNames()) {
        if (!WasWritten(writes, value.key, value.name)) {
            Require(SameLookup(reread->Read(value.key, value.name),
                               before.Read(value.key, value.name)));
        }
    }
    Require(InOrder(kept, reread->Lines()));
    return 0;
}

#include "Duration.h"
#include "Exceptions.h"
#include "TypedKey.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// The text typed into the empty editor one character after another, each judged on the whole
// text before it: the rule IsTypeableTime judges in one pass.
bool TypedOneByOne(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (std::size_t typed = 0; typed < text.size(); ++typed) {
        if (text[typed] == '\b' ||
            timer::JudgeTypedKey(text.substr(0, typed), text[typed]) != timer::TypedKey::Insert) {
            return false;
        }
    }
    return true;
}

// Longer inputs would spend the run in the character-by-character rule.
constexpr std::size_t kLongestComparedText = 64;

} // namespace

// Invariants: never a crash or undefined behaviour; the colon and letter forms give -1 or
// 0..999,999,999; only the plain form may raise, and only the conversion error. A text the
// command line takes is one the editor would take typed key by key.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (size <= kLongestComparedText && timer::IsTypeableTime(text) != TypedOneByOne(text)) {
        std::abort();
    }
    const bool plain = text.find_first_of(":hms") == std::string_view::npos;
    try {
        const std::int32_t seconds = timer::ParseTime(text);
        if (!plain && seconds != timer::kRejected &&
            (seconds < 0 || seconds > timer::kLongestDuration)) {
            std::abort();
        }
        if (plain && text.size() > 9 && seconds != timer::kRejected) {
            std::abort();
        }
    } catch (const timer::EConvertError&) {
        if (!plain) {
            std::abort();
        }
    }
    return 0;
}

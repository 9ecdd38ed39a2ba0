#include "Duration.h"
#include "Exceptions.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

// Invariants: never a crash or undefined behaviour; the colon and letter forms give -1 or
// 0..999,999,999; only the plain form may raise, and only the conversion error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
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

/*
 * Fills the placeholder of a message pattern; a pattern without one comes back unchanged.
 */
#include "Exceptions.h"

namespace timer {

std::string FormatPattern(std::string_view pattern, std::string_view argument) {
    std::string text(pattern);
    if (const auto at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, argument);
    }
    return text;
}

} // namespace timer

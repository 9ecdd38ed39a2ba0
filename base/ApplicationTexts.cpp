/*
 * Pure string work on the program's path and on error messages, with no state kept between calls.
 */
#include "ApplicationTexts.h"

namespace timer {

std::string ApplicationTitle(std::string_view programPath) {
    std::string_view name = programPath;
    if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    // A dot at position 0 stays, so "/opt/.timer" gives ".timer" and not an empty title.
    if (const auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) {
        name = name.substr(0, dot);
    }
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        if (title[i] >= 'A' && title[i] <= 'Z') {
            title[i] = static_cast<char>(title[i] - 'A' + 'a');
        }
    }
    return title;
}

std::string ErrorBoxText(std::string_view message) {
    std::string text(message);
    // An empty message has no stop either and becomes ".".
    if (!text.ends_with('.')) {
        text += '.';
    }
    return text;
}

} // namespace timer

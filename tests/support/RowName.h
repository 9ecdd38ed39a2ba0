#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace timer {

// A table row's name for the test list, made from the text the row feeds in: letters and digits
// stay, every other character is spelled out between underscores ("1:02:03" is
// 1_colon_02_colon_03), and the empty text is "empty". GoogleTest takes only letters, digits and
// underscores.
inline std::string RowName(std::string_view text) {
    if (text.empty()) {
        return "empty";
    }
    std::string name;
    const auto spell = [&name](std::string_view word) {
        if (!name.empty() && name.back() != '_') {
            name += '_';
        }
        name += word;
        name += '_';
    };
    for (const char c : text) {
        switch (c) {
        case ' ':
            spell("blank");
            break;
        case '\t':
            spell("tab");
            break;
        case ':':
            spell("colon");
            break;
        case '.':
            spell("dot");
            break;
        case '-':
            spell("minus");
            break;
        case '+':
            spell("plus");
            break;
        case '$':
            spell("dollar");
            break;
        case '/':
            spell("slash");
            break;
        case '\\':
            spell("backslash");
            break;
        case '"':
            spell("quote");
            break;
        case '=':
            spell("equals");
            break;
        default:
            if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
                name += c;
            } else {
                spell("x" + std::to_string(static_cast<unsigned char>(c)));
            }
        }
    }
    if (name.back() == '_') {
        name.pop_back();
    }
    return name;
}

// A row's name for the test list from a description written for it: words joined by
// underscores ("past the maximised area centred" is past_the_maximised_area_centred).
inline std::string RowLabel(std::string_view description) {
    std::string name;
    for (const char c : description) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    if (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name;
}

} // namespace timer

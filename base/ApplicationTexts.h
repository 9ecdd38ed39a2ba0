#pragma once

#include <string>
#include <string_view>

namespace timer {

// The application title: the program file's name without folder and extension, the first
// character kept and the rest in lower case. Folders end at '/' or '\'.
std::string ApplicationTitle(std::string_view programPath);

// The text an error box shows for a message: a full stop appended when there is none.
std::string ErrorBoxText(std::string_view message);

} // namespace timer

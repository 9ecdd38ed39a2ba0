#pragma once

#include <string>
#include <vector>

namespace timer {

// The arguments after the program's name, in UTF-8.
std::vector<std::string> CommandLineArguments();

// Tells the user a text (UTF-8, whole lines) from a program that has no console of its own:
// on the standard stream it was given (a file or a pipe, or a console), else on the console of
// the program that started it, else in a box with the caption: the error box for an error, a
// box that keeps a terminal's layout for the rest (the help, the version).
void TellUser(const std::string& text, bool isError, const std::string& caption);

} // namespace timer

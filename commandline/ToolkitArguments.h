#pragma once

#include "CommandLine.h"

#include <string>
#include <vector>

namespace timer {

// The arguments the toolkit is started with: the program's name and the session being
// restored, nothing else the user typed, since Qt reads options of its own from them (a folder
// to load plugins from, a window title or size, a display) wherever they stand. Kept here for
// as long as the toolkit holds on to them; it may take out the ones it has read.
class ToolkitArguments {
public:
    // program: the program's name as it was started, or null when it was given none.
    ToolkitArguments(const char* program, const CommandLine& commandLine);
    ToolkitArguments(const ToolkitArguments&) = delete;
    ToolkitArguments& operator=(const ToolkitArguments&) = delete;

    int& Count() { return count_; }
    char** Values() { return values_.data(); }

private:
    std::vector<std::string> words_;
    // Into words_, ended by a null pointer as a main function's are.
    std::vector<char*> values_;
    int count_;
};

} // namespace timer

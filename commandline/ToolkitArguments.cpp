/*
 * Builds the argument list the toolkit reads, first the owned strings, then pointers to them,
 * since a growing words_ would move the strings.
 */
#include "ToolkitArguments.h"

namespace timer {

ToolkitArguments::ToolkitArguments(const char* program, const CommandLine& commandLine) {
    if (program != nullptr) {
        words_.emplace_back(program);
        if (commandLine.session) {
            words_.emplace_back("-session");
            words_.push_back(*commandLine.session);
        }
    }
    for (std::string& word : words_) {
        values_.push_back(word.data());
    }
    values_.push_back(nullptr);
    count_ = static_cast<int>(words_.size());
}

} // namespace timer

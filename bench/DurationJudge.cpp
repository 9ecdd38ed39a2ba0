// How long the command line takes to judge a long duration: ParseCommandLine on one argument
// of N characters, each start of which is a valid duration ("1s" and then nines, the most
// work), best of three; and, for comparison, the rule the judge follows, every character
// judged on the whole text before it, as the judge did until it read the text in one pass.
// Usage: duration_judge [LONGEST_COMPARED]   (characters; the comparison grows with the
//                                             square of the length, default 40000)
#include "CommandLine.h"
#include "TypedKey.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool TypedOneByOne(std::string_view text) {
    for (std::size_t typed = 0; typed < text.size(); ++typed) {
        if (timer::JudgeTypedKey(text.substr(0, typed), text[typed]) != timer::TypedKey::Insert) {
            return false;
        }
    }
    return !text.empty();
}

template <typename Judge> double BestMilliseconds(int runs, Judge judge) {
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!judge()) {
            std::fputs("the text was refused\n", stderr);
            std::exit(1);
        }
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t longestCompared = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 40'000;
    std::printf("| characters | command line | one character at a time |\n| --- | --- | --- |\n");
    for (const std::size_t length : {10'000UL, 40'000UL, 130'000UL, 1'000'000UL, 10'000'000UL}) {
        const std::vector<std::string> arguments{"1s" + std::string(length - 2, '9')};
        const double judged = BestMilliseconds(3, [&] {
            return timer::ParseCommandLine(arguments, timer::Platform::Linux).duration.has_value();
        });
        std::string compared = "not run";
        if (length <= longestCompared) {
            const double typed = BestMilliseconds(1, [&] { return TypedOneByOne(arguments[0]); });
            compared = std::to_string(typed) + " ms";
        }
        std::printf("| %zu | %.3f ms | %s |\n", length, judged, compared.c_str());
        std::fflush(stdout);
    }
    return 0;
}

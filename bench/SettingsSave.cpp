// Saves the six settings the way closing the window does, many times over, into a settings
// file that already holds the key (every run after the first), and prints the time one
// save takes. Run it under `strace -f -c` to count the system calls of a save.
// Usage: settings_save FOLDER [SAVES]   (the file is FOLDER/Timer.reg)
#include "RegFileStore.h"
#include "Settings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: settings_save FOLDER [SAVES]\n", stderr);
        return 2;
    }
    const std::string file = std::string(argv[1]) + "/Timer.reg";
    const int saves = std::max(argc > 2 ? std::atoi(argv[2]) : 200, 1);
    const timer::SettingsValues window{"2m30s", 2, {140, 90, 232, 167}, {}};
    {
        timer::RegFileStore first(file);
        timer::SaveSettings(window, first);
    }
    std::vector<double> milliseconds;
    for (int n = 0; n < saves; ++n) {
        timer::RegFileStore store(file);
        const auto start = std::chrono::steady_clock::now();
        timer::SaveSettings(window, store);
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        milliseconds.push_back(took.count());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    double total = 0;
    for (const double ms : milliseconds) {
        total += ms;
    }
    std::printf("%d saves after the first: mean %.2f ms, median %.2f ms, 90th percentile %.2f ms\n",
                saves, total / saves, milliseconds[milliseconds.size() / 2],
                milliseconds[milliseconds.size() * 9 / 10]);
    return 0;
}

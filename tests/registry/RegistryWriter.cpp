// Saves values in a loop, as the timer does when it closes; the registry tests kill it at
// random moments or run two at once. Usage: registry_writer FILE NAME COUNT (0: forever).
#include "ProgramIdentity.h"
#include "RegFileStore.h"
#include "Registry.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        return 2;
    }
    const std::string name = argv[2];
    const long count = std::strtol(argv[3], nullptr, 10);
    try {
        for (long n = 1; count == 0 || n <= count; ++n) {
            timer::TRegistry registry(std::make_unique<timer::RegFileStore>(argv[1]));
            registry.OpenKey(timer::identity::kRegistryKey, true);
            registry.WriteString(name, std::to_string(n));
            registry.WriteInteger(name + "Count", static_cast<std::int32_t>(n));
            registry.WriteString("shared", name + std::to_string(n));
            registry.CloseKey();
        }
    } catch (const std::exception& error) {
        std::fputs(error.what(), stderr);
        return 1;
    }
    return 0;
}

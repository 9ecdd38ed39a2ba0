// Does to Timer.exe's window, from another process, what the shell or another program does,
// and reads what another program can see of it. Usage: shell_probe COMMAND
//   button-created   the shell's word that the window's task-bar button was made
//   system-menu      opens the window's system menu (as Alt+Space does) and waits until it shows
//   topmost          prints 1 when the window is topmost, else 0
//   set-topmost 0|1  makes it topmost or not, as another program may
// Exit status 0, or 1 when the window or the menu did not come within 30 seconds.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace {

bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool MenuShown(DWORD process) {
    HWND menu = nullptr;
    while ((menu = ::FindWindowExA(nullptr, menu, "#32768", nullptr)) != nullptr) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(menu, &owner);
        if (owner == process && ::IsWindowVisible(menu)) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: shell_probe COMMAND\n");
        return 2;
    }
    const std::string command = argv[1];
    HWND window = nullptr;
    if (!WaitFor([&] { return (window = ::FindWindowA("TimerForm", "Timer")) != nullptr; })) {
        std::fprintf(stderr, "no timer window\n");
        return 1;
    }
    if (command == "button-created") {
        ::PostMessageW(window, ::RegisterWindowMessageW(L"TaskbarButtonCreated"), 0, 0);
        return 0;
    }
    if (command == "system-menu") {
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        ::PostMessageW(window, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return WaitFor([&] { return MenuShown(process); }) ? 0 : 1;
    }
    if (command == "topmost") {
        std::printf("%d\n", (::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
        return 0;
    }
    if (command == "set-topmost" && argc == 3) {
        ::SetWindowPos(window, std::string(argv[2]) == "1" ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0,
                       0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    }
    std::fprintf(stderr, "unknown command %s\n", command.c_str());
    return 2;
}

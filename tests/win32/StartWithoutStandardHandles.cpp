// Starts a program the way Windows starts a program of the windows subsystem from a console
// or from Explorer: without standard handles. With --console the program can attach to this
// one's console; with --no-console there is none. Ends with the program's exit status.
// Usage: StartWithoutStandardHandles.exe --console|--no-console PROGRAM [ARGUMENT...]
#include <windows.h>

#include <shellapi.h>

#include <string>

int main() {
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (count < 3) {
        return 100;
    }
    if (std::wstring(arguments[1]) == L"--no-console") {
        ::FreeConsole();
    }
    std::wstring commandLine;
    for (int i = 2; i < count; ++i) {
        commandLine += L'"' + std::wstring(arguments[i]) + L"\" ";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION process{};
    if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         &startup, &process) == 0) {
        return 101;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}

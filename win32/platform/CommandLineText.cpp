/*
 * Turns the process's command line into UTF-8 strings and carries messages back out to whoever
 * started the program. Windows is addressed in UTF-16 on both paths, so text is converted at the
 * edges, except that files and pipes get the UTF-8 bytes. On the way out each writer returns false
 * when its destination does not exist, and that result moves TellUser on to the next one.
 */
#include "CommandLineText.h"

#include "SystemFunction.h"
#include "TextBox.h"

#include <windows.h>

#include <memory>

namespace timer {
namespace {

// The first call only measures, the second fills. Empty text returns early because
// MultiByteToWideChar treats a length of 0 as an error. The length is passed explicitly, so no
// terminator is counted.
std::wstring Widened(const std::string& text, UINT codePage) {
    if (text.empty()) {
        return {};
    }
    const int size =
        ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          size);
    return wide;
}

std::string Utf8(const wchar_t* text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    // A length of -1 makes the count include the terminating null, which a std::string must not
    // hold as content: "é" measures 3 bytes and is cut to 2.
    narrow.resize(narrow.size() - 1);
    return narrow;
}

// GetConsoleMode succeeds for console handles only, so failure marks a file or a pipe.
bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

void WriteToConsole(HANDLE console, const std::string& text) {
    const std::wstring wide = Widened(text, CP_UTF8);
    DWORD written = 0;
    ::WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

// A file or a pipe takes text with the platform's line ends.
void WriteToFile(HANDLE file, const std::string& text) {
    // Expects bare \n: "a\nb\n" goes out as 6 bytes, and a \r already there would be doubled.
    std::string lines;
    for (const char c : text) {
        if (c == '\n') {
            lines += '\r';
        }
        lines += c;
    }
    DWORD written = 0;
    ::WriteFile(file, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr);
}

bool WriteToStandardStream(const std::string& text, bool isError) {
    const HANDLE stream = ::GetStdHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    // Null means the process was given no such stream, INVALID_HANDLE_VALUE that the query failed.
    if (stream == nullptr || stream == INVALID_HANDLE_VALUE) {
        return false;
    }
    if (IsConsole(stream)) {
        WriteToConsole(stream, text);
    } else {
        WriteToFile(stream, text);
    }
    return true;
}

// A program started from a console has its console attached already (ERROR_ACCESS_DENIED).
bool WriteToParentConsole(const std::string& text) {
    const bool attached = ::AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (!attached && ::GetLastError() != ERROR_ACCESS_DENIED) {
        return false;
    }
    // CONOUT$ names the attached console's screen buffer, whatever the standard handles point to.
    const HANDLE console =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    const bool opened = console != INVALID_HANDLE_VALUE;
    if (opened) {
        WriteToConsole(console, text);
        ::CloseHandle(console);
    }
    // Detaches only what was attached here; a console the program already had stays.
    if (attached) {
        ::FreeConsole();
    }
    return opened;
}

// The program's own name comes first, quoted up to the next quote or else up to the first
// blank, with no escapes.
bool HasArguments(const wchar_t* line) {
    // With "C:\a b\t.exe" -x the blank inside the quotes is passed over, and the scan ends on the
    // minus sign: true. Trailing blanks alone give false.
    if (*line == L'"') {
        do {
            ++line;
        } while (*line != L'\0' && *line != L'"');
        if (*line == L'"') {
            ++line;
        }
    } else {
        while (*line != L'\0' && *line != L' ' && *line != L'\t') {
            ++line;
        }
    }
    while (*line == L' ' || *line == L'\t') {
        ++line;
    }
    return *line != L'\0';
}

} // namespace

// Most starts have no argument: the system's parser, and the library it lives in with the two
// that one loads, are taken only by those that have.
std::vector<std::string> CommandLineArguments() {
    const wchar_t* line = ::GetCommandLineW();
    if (!HasArguments(line)) {
        return {};
    }
    using CommandLineToArgvCall = LPWSTR* WINAPI(LPCWSTR, int*);
    static CommandLineToArgvCall* const split =
        FindSystemFunction<CommandLineToArgvCall>("shell32.dll", "CommandLineToArgvW");
    int count = 0;
    // The strings and their pointer array are one block, which LocalFree releases; a null pointer
    // is never passed to it.
    const std::unique_ptr<LPWSTR, decltype(&::LocalFree)> arguments(
        split != nullptr ? split(line, &count) : nullptr, &::LocalFree);
    std::vector<std::string> utf8;
    for (int i = 1; arguments && i < count; ++i) {
        utf8.push_back(Utf8(arguments.get()[i]));
    }
    return utf8;
}

void TellUser(const std::string& text, bool isError, const std::string& caption) {
    if (WriteToStandardStream(text, isError) || WriteToParentConsole(text)) {
        return;
    }
    if (!isError) {
        ShowTextBox(Widened(text, CP_UTF8), Widened(caption, CP_ACP));
        return;
    }
    std::string boxText = text;
    // Line ends that finish a line on a console would only add empty lines to the box.
    while (boxText.ends_with('\n')) {
        boxText.pop_back();
    }
    ::MessageBoxW(nullptr, Widened(boxText, CP_UTF8).c_str(), Widened(caption, CP_ACP).c_str(),
                  MB_OK | MB_ICONERROR);
}

} // namespace timer

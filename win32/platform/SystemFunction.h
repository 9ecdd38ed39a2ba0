#pragma once

#include <windows.h>

namespace timer {

// A function of a system library, looked up when first needed: newer systems have calls that
// older ones lack, and a library needed only now and then is not loaded at every start. Only
// the system's own folder is searched, so that no library of that name lying beside the
// program or in the current folder is loaded instead. None when the system has no such
// function.
template <typename Function> Function* FindSystemFunction(const char* library, const char* name) {
    HMODULE module = ::GetModuleHandleA(library);
    if (module == nullptr) {
        module = ::LoadLibraryExA(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    if (module == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

} // namespace timer

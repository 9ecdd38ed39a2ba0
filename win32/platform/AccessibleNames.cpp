#include "AccessibleNames.h"

#include "Form.h"
#include "SystemFunction.h"

#include <initguid.h>

#include <oleacc.h>

#include <string>
#include <vector>

namespace timer {
namespace {

// oleacc.h declares the class without a library that defines it.
constexpr CLSID kAccPropServices = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};

std::function<void(HWND, const char*)>& Hook() {
    static std::function<void(HWND, const char*)> hook;
    return hook;
}

std::wstring Wide(const char* text) {
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    return wide;
}

using CoInitializeExCall = HRESULT WINAPI(void*, DWORD);
using CoCreateInstanceCall = HRESULT WINAPI(REFCLSID, IUnknown*, DWORD, REFIID, void**);
using CoUninitializeCall = void WINAPI();

// Runs work with the system's annotation service, if it has one. Each run is a COM session of
// its own, with the libraries it loads: one run for all the controls. COM is looked up here,
// not imported: the program would load it at every start, before its first frame.
template <typename Work> void WithAnnotations(Work work) {
    static CoInitializeExCall* const initialize =
        FindSystemFunction<CoInitializeExCall>("ole32.dll", "CoInitializeEx");
    static CoCreateInstanceCall* const create =
        FindSystemFunction<CoCreateInstanceCall>("ole32.dll", "CoCreateInstance");
    static CoUninitializeCall* const uninitialize =
        FindSystemFunction<CoUninitializeCall>("ole32.dll", "CoUninitialize");
    if (initialize == nullptr || create == nullptr || uninitialize == nullptr) {
        return;
    }
    const HRESULT com = initialize(nullptr, COINIT_APARTMENTTHREADED);
    IAccPropServices* services = nullptr;
    if (SUCCEEDED(create(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                         reinterpret_cast<void**>(&services)))) {
        work(*services);
        services->Release();
    }
    if (SUCCEEDED(com)) {
        uninitialize();
    }
}

bool TakesNameFromALabel(form::ControlKind kind) {
    return kind == form::ControlKind::ComboBox || kind == form::ControlKind::Edit;
}

void NameNow(TForm& form) {
    std::vector<HWND> named;
    std::vector<std::wstring> names;
    for (const TForm::Control& control : form.Controls()) {
        const char* name = control.record->accessibleName;
        if (!TakesNameFromALabel(control.record->kind) || *name == '\0') {
            continue;
        }
        if (Hook()) {
            Hook()(control.handle, name);
            continue;
        }
        named.push_back(control.handle);
        names.push_back(Wide(name));
    }
    if (named.empty()) {
        return;
    }
    WithAnnotations([&](IAccPropServices& services) {
        for (std::size_t i = 0; i < named.size(); ++i) {
            services.SetHwndPropStr(named[i], static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                    PROPID_ACC_NAME, names[i].data());
        }
    });
    // A destroyed control's handle may be given to another window, which would inherit
    // the name. The window is told of its end before its controls are destroyed.
    form.WatchMessages([named](UINT message, WPARAM, LPARAM) {
        if (message != WM_DESTROY) {
            return;
        }
        WithAnnotations([&](IAccPropServices& services) {
            MSAAPROPID name = PROPID_ACC_NAME;
            for (const HWND control : named) {
                services.ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                        &name, 1);
            }
        });
    });
}

} // namespace

void NameControlsForAssistiveTechnology(TForm& form) {
    form.WatchFirstFrame([&form] { NameNow(form); });
}

void SetAccessibleNameHook(std::function<void(HWND control, const char* name)> hook) {
    Hook() = std::move(hook);
}

} // namespace timer

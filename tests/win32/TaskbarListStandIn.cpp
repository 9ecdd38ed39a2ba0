// A stand-in for the shell's task-bar list (explorerframe.dll's CLSID_TaskbarList) that writes
// each call it gets, with its arguments, one line each, to the file TASKBAR_STAND_IN_LOG
// names. Wine's own list does nothing and traces only the first call of each kind.
// The file TASKBAR_STAND_IN_MODE names, read at each call, says how it behaves: "refuse" (no
// such class, as on a system without the shell), "fail" (every progress call fails), "hang"
// (a progress call logs "hung" and returns only once the file says otherwise, as calls into
// a hung Explorer do), or anything else: every call succeeds.
#include <windows.h>

#include <shobjidl.h>

#include <cstdio>
#include <cstring>

namespace {

// Refuse matters only when the class object is asked for. A list that already exists treats it
// like Succeed, since Result tells only Hang and Fail apart.
enum class Mode { Succeed, Refuse, Fail, Hang };

// Nothing is cached, so a test can change the behaviour between two calls, or during a hang, by
// rewriting the file. An unset variable, a file that can't be opened and an empty file all give
// Succeed.
Mode CurrentMode() {
    char path[MAX_PATH] = {};
    if (::GetEnvironmentVariableA("TASKBAR_STAND_IN_MODE", path, sizeof path) == 0) {
        return Mode::Succeed;
    }
    // Sharing for writing lets this open succeed while the test still holds the file open to write
    // it.
    const HANDLE file = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return Mode::Succeed;
    }
    // The zeroed buffer is filled to at most 15 bytes, so the text stays terminated. The
    // comparisons look at the first letters only, so "fail" followed by a line end still gives
    // Fail.
    char text[16] = {};
    DWORD read = 0;
    ::ReadFile(file, text, sizeof text - 1, &read, nullptr);
    ::CloseHandle(file);
    if (std::strncmp(text, "refuse", 6) == 0) {
        return Mode::Refuse;
    }
    if (std::strncmp(text, "fail", 4) == 0) {
        return Mode::Fail;
    }
    if (std::strncmp(text, "hang", 4) == 0) {
        return Mode::Hang;
    }
    return Mode::Succeed;
}

// Opens and closes the log for each line, so a test can read a call while the program still runs
// or hangs in it. Without the variable or the file the line is dropped and the call goes on.
void Log(const char* line) {
    char path[MAX_PATH] = {};
    if (::GetEnvironmentVariableA("TASKBAR_STAND_IN_LOG", path, sizeof path) == 0) {
        return;
    }
    // FILE_APPEND_DATA without general write access puts each write at the end of the file, so
    // earlier lines stay.
    const HANDLE file = ::CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    DWORD written = 0;
    ::WriteFile(file, line, static_cast<DWORD>(std::strlen(line)), &written, nullptr);
    ::WriteFile(file, "\n", 1, &written, nullptr);
    ::CloseHandle(file);
}

HRESULT Result() {
    // "hung" is written once, before the wait, as the sign that the calling thread is blocked.
    if (CurrentMode() == Mode::Hang) {
        Log("hung");
        while (CurrentMode() == Mode::Hang) {
            ::Sleep(20);
        }
    }
    // The mode is read afresh after a hang: changed from "hang" to "fail", the held call returns
    // E_FAIL; changed to anything else, S_OK.
    return CurrentMode() == Mode::Fail ? E_FAIL : S_OK;
}

class TaskbarList final : public ITaskbarList3 {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        // The four interfaces form a single line of inheritance, so one pointer serves them all.
        if (iid == IID_IUnknown || iid == IID_ITaskbarList || iid == IID_ITaskbarList2 ||
            iid == IID_ITaskbarList3) {
            *object = static_cast<ITaskbarList3*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is copied because the member is gone after delete this. Only the last release
        // is logged.
        const long left = --references_;
        if (left == 0) {
            Log("Release");
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    // Succeeds without asking Result, so in the fail and hang modes the list still initialises and
    // the trouble starts with a later call.
    HRESULT STDMETHODCALLTYPE HrInit() override {
        Log("HrInit");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return Logged("AddTab"); }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return Logged("DeleteTab"); }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return Logged("ActivateTab"); }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return Logged("SetActiveAlt"); }
    HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, WINBOOL) override {
        return Logged("MarkFullscreenWindow");
    }
    HRESULT STDMETHODCALLTYPE SetProgressValue(HWND window, ULONGLONG done,
                                               ULONGLONG total) override {
        // The longest line, with two 20-digit numbers and a 64-bit pointer, stays below 80
        // characters. A call with 30 of 60 ends in "30 60".
        char line[96];
        std::snprintf(line, sizeof line, "SetProgressValue %p %llu %llu",
                      static_cast<void*>(window), done, total);
        return Logged(line);
    }
    HRESULT STDMETHODCALLTYPE SetProgressState(HWND window, TBPFLAG state) override {
        // The state is written in hexadecimal as its flag value: TBPF_PAUSED gives 0x8.
        char line[96];
        std::snprintf(line, sizeof line, "SetProgressState %p 0x%x", static_cast<void*>(window),
                      static_cast<unsigned>(state));
        return Logged(line);
    }
    HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return Logged("RegisterTab"); }
    HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return Logged("UnregisterTab"); }
    HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return Logged("SetTabOrder"); }
    HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override {
        return Logged("SetTabActive");
    }
    HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override {
        return Logged("ThumbBarAddButtons");
    }
    HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override {
        return Logged("ThumbBarUpdateButtons");
    }
    HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override {
        return Logged("ThumbBarSetImageList");
    }
    HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override {
        return Logged("SetOverlayIcon");
    }
    HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override {
        return Logged("SetThumbnailTooltip");
    }
    HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override {
        return Logged("SetThumbnailClip");
    }

private:
    // Logs before asking for the result, so a call that fails or hangs is recorded too, and its
    // own line comes before "hung".
    static HRESULT Logged(const char* line) {
        Log(line);
        return Result();
    }

    // Starts at 1, the reference CreateInstance holds and gives up.
    long references_ = 1;
};

class Factory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The factory is a static object that is never deleted, so the counts are constants and
    // QueryInterface adds no reference.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
        *object = nullptr;
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        Log("CreateInstance");
        auto* list = new TaskbarList;
        // The count goes from 1 to 2 here and back to 1 with Release, which leaves the caller's
        // reference. For an unknown interface it goes from 1 to 0, which deletes the list and logs
        // "Release".
        const HRESULT result = list->QueryInterface(iid, object);
        list->Release();
        return result;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

Factory factory;

} // namespace

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    *object = nullptr;
    if (clsid != CLSID_TaskbarList) {
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    // Checked after the class, so "refused" is logged only for requests for the task-bar list.
    if (CurrentMode() == Mode::Refuse) {
        Log("refused");
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    return factory.QueryInterface(iid, object);
}

// Keeps the DLL loaded: live lists aren't counted, and unloading would take away the code they and
// the static factory run on.
extern "C" HRESULT WINAPI DllCanUnloadNow() {
    return S_FALSE;
}

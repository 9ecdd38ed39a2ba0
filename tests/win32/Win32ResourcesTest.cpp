// Timer.exe's resources read the way Windows reads them: the version details as Explorer's
// file properties do, the manifest through an activation context as the loader builds one,
// and the icon group as LoadImage chooses from it.
#include "ProgramIcon.h"
#include "ProgramIdentity.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using timer::identity::kDescription;
using timer::identity::kProduct;
using timer::identity::kVendor;
using timer::identity::kVersion;

std::wstring Wide(std::string_view utf8) {
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          size);
    return wide;
}

const std::wstring kProgram = Wide(TIMER_PROGRAM_PATH);

// ---- The version details ----

class VersionDetails : public ::testing::Test {
protected:
    void SetUp() override {
        DWORD ignored = 0;
        const DWORD size = ::GetFileVersionInfoSizeW(kProgram.c_str(), &ignored);
        ASSERT_NE(size, 0u) << "no version resource, error " << ::GetLastError();
        block_.resize(size);
        ASSERT_TRUE(::GetFileVersionInfoW(kProgram.c_str(), 0, size, block_.data()));
    }

    // A value of the block at the path, and its length in the unit the path implies.
    const void* Query(const std::wstring& path, UINT* length = nullptr) {
        void* value = nullptr;
        UINT size = 0;
        if (!::VerQueryValueW(block_.data(), path.c_str(), &value, &size)) {
            return nullptr;
        }
        if (length != nullptr) {
            *length = size;
        }
        return value;
    }

    // A string as Explorer finds it: in the block that the first translation names.
    std::wstring String(const std::wstring& name) {
        UINT length = 0;
        const auto* translation =
            static_cast<const WORD*>(Query(L"\\VarFileInfo\\Translation", &length));
        if (translation == nullptr || length < 2 * sizeof(WORD)) {
            return L"(no translation)";
        }
        wchar_t block[9];
        swprintf(block, 9, L"%04x%04x", translation[0], translation[1]);
        const auto* text = static_cast<const wchar_t*>(
            Query(std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name, &length));
        if (text == nullptr) {
            return L"(missing)";
        }
        return std::wstring(text, wcsnlen(text, length));
    }

private:
    std::vector<std::byte> block_;
};

struct DetailRow {
    const char* name;
    const wchar_t* field;
    std::wstring expected;
};

TEST_F(VersionDetails, EveryFieldComesFromTheIdentity) {
    const DetailRow rows[] = {
        {"company", L"CompanyName", Wide(kVendor)},
        {"product", L"ProductName", Wide(kProduct)},
        {"product_version", L"ProductVersion", Wide(kVersion)},
        {"file_version", L"FileVersion", Wide(kVersion)},
        {"description", L"FileDescription", Wide(kDescription)},
        {"internal_name", L"InternalName", Wide(kProduct)},
        {"original_file_name", L"OriginalFilename", Wide(TIMER_PROGRAM_FILE_NAME)},
        {"copyright", L"LegalCopyright", Wide(TIMER_COPYRIGHT)},
    };
    for (const DetailRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(String(row.field), row.expected);
    }
}

// Windows compares and shows the numbers, not the texts: 1.2.3 is 1,2,3,0.
TEST_F(VersionDetails, NumbersAreTheIdentitysVersionOfAnApplication) {
    std::array<std::uint32_t, 4> parts{};
    std::istringstream version{std::string(kVersion)};
    char dot = 0;
    version >> parts[0] >> dot >> parts[1] >> dot >> parts[2];
    ASSERT_TRUE(version.eof()) << kVersion;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\"));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const DWORD high = parts[0] << 16 | parts[1];
    const DWORD low = parts[2] << 16 | parts[3];
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

// ---- The manifest ----

class Manifest : public ::testing::Test {
protected:
    void SetUp() override {
        ACTCTXW description{};
        description.cbSize = sizeof description;
        description.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        description.lpSource = kProgram.c_str();
        description.lpResourceName = MAKEINTRESOURCEW(1); // CREATEPROCESS_MANIFEST_RESOURCE_ID
        context_ = ::CreateActCtxW(&description);
        ASSERT_NE(context_, INVALID_HANDLE_VALUE)
            << "no manifest the loader can read, error " << ::GetLastError();
    }
    void TearDown() override {
        if (context_ != INVALID_HANDLE_VALUE) {
            ::ReleaseActCtx(context_);
        }
    }

    std::wstring Setting(const wchar_t* space, const wchar_t* name) const {
        wchar_t value[128] = {};
        SIZE_T written = 0;
        if (!::QueryActCtxSettingsW(0, context_, space, name, value, std::size(value), &written)) {
            return L"(not set, error " + std::to_wstring(::GetLastError()) + L")";
        }
        return value;
    }

    HANDLE context_ = INVALID_HANDLE_VALUE;
};

// The namespaces are part of the names: a setting in another one is silently ignored.
TEST_F(Manifest, AsksForPerMonitorAwarenessOnEveryWindowsThatHasIt) {
    EXPECT_EQ(Setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
              L"PerMonitorV2, PerMonitor");
    EXPECT_EQ(Setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"),
              L"true/pm");
}

// With version 6 of the common controls the loader redirects comctl32.dll to it.
TEST_F(Manifest, BringsVersionSixOfTheCommonControls) {
    ULONG_PTR cookie = 0;
    ASSERT_TRUE(::ActivateActCtx(context_, &cookie));
    ACTCTX_SECTION_KEYED_DATA found{};
    found.cbSize = sizeof found;
    const BOOL redirected = ::FindActCtxSectionStringW(
        0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION, L"comctl32.dll", &found);
    ::DeactivateActCtx(0, cookie);
    EXPECT_TRUE(redirected) << "comctl32.dll is the system's version 5";
}

// The answer's layout as Windows 10 2004 and later (and Wine) give it: each element also
// carries MaxVersionTested, which the mingw-w64 headers' COMPATIBILITY_CONTEXT_ELEMENT lacks.
struct CompatibilityElement {
    GUID id;
    ACTCTX_COMPATIBILITY_ELEMENT_TYPE type;
    ULONGLONG maxVersionTested;
};
struct CompatibilityInformation {
    DWORD count;
    CompatibilityElement elements[8];
};

TEST_F(Manifest, NamesTheSystemsFromVistaToWindowsElevenAsKnown) {
    // Without Windows 10's id, Windows 10 and 11 report themselves to the program as Windows 8.
    const GUID windows10{
        0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}};
    const GUID vista{0xe2011457, 0x1546, 0x43c5, {0xa5, 0xfe, 0x00, 0x8d, 0xee, 0xe3, 0xd3, 0xf0}};
    CompatibilityInformation information{};
    SIZE_T written = 0;
    ASSERT_TRUE(::QueryActCtxW(0, context_, nullptr, CompatibilityInformationInActivationContext,
                               &information, sizeof information, &written));
    const auto known = [&](const GUID& system) {
        const auto end = information.elements + std::min<DWORD>(information.count, 8);
        return std::any_of(information.elements, end, [&](const CompatibilityElement& element) {
            return element.type == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS &&
                   ::IsEqualGUID(element.id, system);
        });
    };
    EXPECT_TRUE(known(windows10));
    EXPECT_TRUE(known(vista));
}

// ---- The icon ----

class Icon : public ::testing::Test {
protected:
    void SetUp() override {
        module_ = ::LoadLibraryExW(kProgram.c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << "error " << ::GetLastError();
    }
    void TearDown() override {
        if (module_ != nullptr) {
            ::FreeLibrary(module_);
        }
    }

    HMODULE module_ = nullptr;
};

#pragma pack(push, 2)
struct GroupEntry {
    BYTE width; // 0 for 256
    BYTE height;
    BYTE colors;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// Each size Windows draws an icon at, from the small one at 100 % to Explorer's largest
// view, is in the group itself, not scaled from another; LoadImage picks it as it would.
TEST_F(Icon, GroupHoldsEverySizeWindowsDraws) {
    const HRSRC resource =
        ::FindResourceW(module_, MAKEINTRESOURCEW(TIMER_PROGRAM_ICON), MAKEINTRESOURCEW(14));
    ASSERT_NE(resource, nullptr) << "no icon group " << TIMER_PROGRAM_ICON;
    auto* group = static_cast<BYTE*>(::LockResource(::LoadResource(module_, resource)));
    const WORD count = reinterpret_cast<const WORD*>(group)[2];
    const auto* entries = reinterpret_cast<const GroupEntry*>(group + 3 * sizeof(WORD));
    for (const int size : {16, 20, 24, 32, 40, 48, 64, 256}) {
        SCOPED_TRACE(size);
        const int id = ::LookupIconIdFromDirectoryEx(group, TRUE, size, size, LR_DEFAULTCOLOR);
        const GroupEntry* chosen = std::find_if(
            entries, entries + count, [&](const GroupEntry& entry) { return entry.id == id; });
        ASSERT_NE(chosen, entries + count);
        EXPECT_EQ(chosen->width == 0 ? 256 : chosen->width, size);
        EXPECT_EQ(chosen->bitCount, 32) << "no smooth edges on any background";
    }
}

// The largest image is stored compressed (PNG), which only a decoder of it can read.
TEST_F(Icon, LargestImageLoads) {
    const HANDLE icon = ::LoadImageW(module_, MAKEINTRESOURCEW(TIMER_PROGRAM_ICON), IMAGE_ICON, 256,
                                     256, LR_DEFAULTCOLOR);
    ASSERT_NE(icon, nullptr) << "error " << ::GetLastError();
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(static_cast<HICON>(icon), &info));
    BITMAP bitmap{};
    ::GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    EXPECT_EQ(bitmap.bmWidth, 256);
    EXPECT_EQ(bitmap.bmHeight, 256);
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    ::DestroyIcon(static_cast<HICON>(icon));
}

} // namespace

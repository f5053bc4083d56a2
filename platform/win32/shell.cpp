// Starting programs through the shell's ShellExecuteExW, the way the desktop opens a file.
#include "platform/win32/native.h"

#include "platform/system_error.h"

#include <shellapi.h>

namespace platform::backend {
namespace {

std::wstring fullPath(const std::wstring& file)
{
    std::wstring full(MAX_PATH, L'\0');
    const DWORD length = GetFullPathNameW(file.c_str(), static_cast<DWORD>(full.size()),
                                          full.data(), nullptr);
    if (length > full.size()) {
        full.resize(length);
        GetFullPathNameW(file.c_str(), length, full.data(), nullptr);
    }
    full.resize(wcslen(full.c_str()));
    return full;
}

} // namespace

std::optional<StartFailure> startProgram(const std::string& file, NativeForm* owner)
{
    // The shell wants COM on the thread that starts a program; only the menu starts programs.
    win32::startCom();
    const std::wstring wideFile = win32::widen(file);
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    // Failures are told in the layer's own error box, not the shell's.
    execute.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    execute.hwnd = owner ? win32::handleOf(*owner) : nullptr;
    execute.lpVerb = L"open";
    execute.lpFile = wideFile.c_str();
    // No working directory: the program inherits ours.
    execute.lpDirectory = nullptr;
    execute.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&execute))
        return std::nullopt;
    const DWORD error = GetLastError();
    return StartFailure{win32::narrow(fullPath(wideFile)), describeSystemError(error)};
}

} // namespace platform::backend

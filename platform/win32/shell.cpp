// Starting programs through the shell's ShellExecuteExW, the way the desktop opens a file.
#include "platform/win32/native.h"

#include "platform/backend.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/system_error.h"

#include <objbase.h>
#include <shellapi.h>

namespace platform {
namespace {

// The shell wants COM on the thread that starts a program. Started at the first start, not
// with the application, since only the menu starts programs; it lasts as long as the process.
void startCom()
{
    static const HRESULT started =
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)started;
}

} // namespace

std::string programFile(std::string_view shellName)
{
    return std::string(shellName);
}

void startProgram(std::string_view shellName)
{
    startCom();
    const std::wstring file = win32::widen(programFile(shellName));
    const Form* owner = desktop().boxOwner();
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    // Failures are told in our own error box, not the shell's.
    execute.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    execute.hwnd = owner ? win32::handleOf(*owner) : nullptr;
    execute.lpVerb = L"open";
    execute.lpFile = file.c_str();
    // No working directory: the program inherits ours.
    execute.lpDirectory = nullptr;
    execute.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&execute))
        return;
    const DWORD error = GetLastError();
    std::wstring full(MAX_PATH, L'\0');
    const DWORD length = GetFullPathNameW(file.c_str(), static_cast<DWORD>(full.size()),
                                          full.data(), nullptr);
    if (length > full.size()) {
        full.resize(length);
        GetFullPathNameW(file.c_str(), length, full.data(), nullptr);
    }
    full.resize(wcslen(full.c_str()));
    ShowError("Cannot start \"" + win32::narrow(full) + "\". " + describeSystemError(error));
}

} // namespace platform

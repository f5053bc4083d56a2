// Message and error boxes on MessageBoxW, modal to their form.
#include "platform/win32/native.h"

namespace platform::backend {

void showBox(const ShownBox& box, NativeForm* owner)
{
    const HWND ownerWindow = owner ? win32::handleOf(*owner) : nullptr;
    // MessageBoxW breaks lines at a CR as at a CR LF; a message has no icon, an error its own.
    const UINT style = MB_OK | MB_SETFOREGROUND
                       | (box.kind == BoxKind::Error ? MB_ICONERROR : 0)
                       | (ownerWindow ? MB_APPLMODAL : MB_TASKMODAL);
    MessageBoxW(ownerWindow, win32::widen(box.text).c_str(), win32::widen(box.caption).c_str(),
                style);
}

std::string programFileName()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return win32::narrow(path.substr(path.find_last_of(L"\\/") + 1));
}

} // namespace platform::backend

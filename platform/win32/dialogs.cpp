// Message and error boxes on MessageBoxW, owned by the active form and modal to it.
#include "platform/win32/native.h"

#include "platform/backend.h"

namespace platform::backend {

void showBox(const ShownBox& box)
{
    const HWND owner = box.owner ? box.owner->native().window : nullptr;
    // MessageBoxW breaks lines at a CR as at a CR LF; a message has no icon, an error its own.
    const UINT style = MB_OK | MB_SETFOREGROUND
                       | (box.kind == BoxKind::Error ? MB_ICONERROR : 0)
                       | (owner ? MB_APPLMODAL : MB_TASKMODAL);
    MessageBoxW(owner, win32::widen(box.text).c_str(), win32::widen(box.caption).c_str(), style);
}

const Form* boxOwner()
{
    return win32::activeForm();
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

// The native window of a group box on Win32: a BUTTON control of the group-box style,
// opaque in its form's colour.
#include "platform/win32/native.h"

namespace platform {
namespace win32 {
namespace {

class GroupBoxWindow : public ChildOf<backend::NativeWindow> {
public:
    GroupBoxWindow(backend::NativeWindow& parent, const Rect& bounds, const std::string& caption,
                   const Font& font, backend::WindowEvents& events)
        : ChildOf(parent, events, ROLE_SYSTEM_GROUPING)
    {
        make(L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, 0, bounds, caption, font);
    }

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (childNotification(message, wParam, lParam, result))
            return true;
        switch (message) {
        // A BUTTON group box lets the pointer through to what lies behind; ours is opaque.
        case WM_NCHITTEST:
            result = HTCLIENT;
            return true;
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(handle(), &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, form().brush());
            result = 1;
            return true;
        }
        }
        return Child::onMessage(message, wParam, lParam, result);
    }

    bool notification(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        if (message != WM_CTLCOLORSTATIC)
            return false;
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, colourRef(form().colour()));
        result = reinterpret_cast<LRESULT>(form().brush());
        return true;
    }
};

} // namespace
} // namespace win32

namespace backend {

using namespace win32;

std::unique_ptr<NativeWindow> createGroupBox(NativeWindow& parent, const Rect& bounds,
                                             const std::string& caption, const Font& font,
                                             WindowEvents& events)
{
    return std::make_unique<GroupBoxWindow>(parent, bounds, caption, font, events);
}

} // namespace backend
} // namespace platform

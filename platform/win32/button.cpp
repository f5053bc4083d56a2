// The native window of a push button on Win32: a BUTTON control that reports its clicks.
#include "platform/win32/native.h"

namespace platform {
namespace win32 {
namespace {

class ButtonWindow : public ChildOf<backend::NativeWindow> {
public:
    ButtonWindow(backend::NativeWindow& parent, const Rect& bounds, const std::string& caption,
                 const Font& font, backend::WindowEvents& events)
        : ChildOf(parent, events, ROLE_SYSTEM_PUSHBUTTON)
    {
        make(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, bounds, caption, font);
    }

    bool notification(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            events().clicked();
            return true;
        }
        // Around a button's face lies the form.
        if (message == WM_CTLCOLORBTN) {
            SetBkColor(reinterpret_cast<HDC>(wParam), colourRef(form().colour()));
            result = reinterpret_cast<LRESULT>(form().brush());
            return true;
        }
        return false;
    }
};

} // namespace
} // namespace win32

namespace backend {

using namespace win32;

std::unique_ptr<NativeWindow> createButton(NativeWindow& parent, const Rect& bounds,
                                           const std::string& caption, const Font& font,
                                           WindowEvents& events)
{
    return std::make_unique<ButtonWindow>(parent, bounds, caption, font, events);
}

} // namespace backend
} // namespace platform

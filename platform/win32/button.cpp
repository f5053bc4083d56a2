// The native window of a push button on Win32: a BUTTON control that leaves its arrow keys
// to the layer.
#include "platform/win32/native.h"

#include <optional>

namespace platform {
namespace win32 {
namespace {

std::optional<Key> buttonKey(WPARAM key)
{
    switch (key) {
    case VK_RETURN: return Key::Enter;
    case VK_LEFT: return Key::Left;
    case VK_RIGHT: return Key::Right;
    case VK_UP: return Key::Up;
    case VK_DOWN: return Key::Down;
    }
    return std::nullopt;
}

class ButtonWindow : public ChildOf<backend::NativeWindow> {
public:
    ButtonWindow(backend::NativeWindow& parent, const Rect& bounds, const std::string& caption,
                 const Font& font, backend::WindowEvents& events)
        : ChildOf(parent, events, ROLE_SYSTEM_PUSHBUTTON)
    {
        make(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, bounds, caption, font);
    }

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message == WM_KEYDOWN)
            if (const auto key = buttonKey(wParam); key && events().keyPressed(*key))
                return true;
        if (message == WM_CHAR && wParam == L'\r')
            return true;
        return Child::onMessage(message, wParam, lParam, result);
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

// The native window of an edit field on Win32: a single-line EDIT control.
#include "platform/win32/native.h"

namespace platform {
namespace win32 {
namespace {

class EditWindow : public ChildOf<backend::NativeEdit> {
public:
    EditWindow(backend::NativeWindow& parent, const Rect& bounds, const std::string& text,
               const Font& font, backend::WindowEvents& events)
        : ChildOf(parent, events, ROLE_SYSTEM_TEXT)
    {
        make(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, bounds, text, font);
        putCaretAtEnd();
    }

    std::string text() const override
    {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle())) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(handle(), text.data(), static_cast<int>(text.size()))));
        return narrow(text);
    }
    void setText(const std::string& text) override
    {
        SetWindowTextW(handle(), widen(text).c_str());
        putCaretAtEnd();
    }
    void selectAll() override { SendMessageW(handle(), EM_SETSEL, 0, -1); }

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message != WM_CHAR)
            return Child::onMessage(message, wParam, lParam, result);
        const auto unit = static_cast<wchar_t>(wParam);
        // Enter is reported and kept from the field, which would only beep at it.
        if (unit == L'\r') {
            events().characterTyped(U'\r');
            return true;
        }
        if (unit >= 0xD800 && unit < 0xDC00) {
            highSurrogate_ = unit;
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            if (highSurrogate_)
                events().characterTyped(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
            highSurrogate_ = 0;
        } else {
            events().characterTyped(unit);
        }
        return false;
    }

private:
    // Typing goes on after the text, not before it.
    void putCaretAtEnd()
    {
        const LRESULT length = GetWindowTextLengthW(handle());
        SendMessageW(handle(), EM_SETSEL, static_cast<WPARAM>(length), length);
    }

    // The first half of a character outside the basic plane.
    wchar_t highSurrogate_ = 0;
};

} // namespace
} // namespace win32

namespace backend {

using namespace win32;

std::unique_ptr<NativeEdit> createEdit(NativeWindow& parent, const Rect& bounds,
                                       const std::string& text, const Font& font,
                                       WindowEvents& events)
{
    return std::make_unique<EditWindow>(parent, bounds, text, font, events);
}

} // namespace backend
} // namespace platform

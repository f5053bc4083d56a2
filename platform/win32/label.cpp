// The native window of a label on Win32: a STATIC control that reports the pointer.
#include "platform/win32/native.h"

namespace platform {
namespace win32 {
namespace {

POINT pointOf(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

bool inside(HWND window, POINT at)
{
    RECT client;
    GetClientRect(window, &client);
    return PtInRect(&client, at) != FALSE;
}

class LabelWindow : public ChildOf<backend::NativeLabel> {
public:
    LabelWindow(backend::NativeWindow& parent, const Rect& bounds, const std::string& caption,
                const Font& font, backend::WindowEvents& events)
        : ChildOf(parent, events, ROLE_SYSTEM_STATICTEXT)
    {
        make(L"STATIC", SS_NOTIFY | SS_NOPREFIX, 0, bounds, caption, font);
    }

    void setCaption(const std::string& caption) override
    {
        SetWindowTextW(handle(), widen(caption).c_str());
    }
    void setTextColour(Colour colour) override
    {
        colour_ = colour;
        InvalidateRect(handle(), nullptr, TRUE);
    }
    void nameControl(backend::NativeWindow& control) override
    {
        // Windows names a field by the static text just before it in the window order, for
        // whatever reads that rather than the field's object, whose name the layer tells; tab
        // stops keep their order among themselves, since labels are none.
        SetWindowPos(handleOf(control), handle(), 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        // Windows reports the primary button as the left one, swapped or not.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            pressed_ = true;
            SetCapture(handle());
            events().pointerPressed(true);
            return true;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            events().pointerPressed(false);
            return true;
        case WM_LBUTTONUP:
            if (pressed_) {
                pressed_ = false;
                ReleaseCapture();
                // The capture ended the tracking of the pointer's leaving.
                trackLeaving();
                events().pointerReleased(true, inside(handle(), pointOf(lParam)));
            }
            return true;
        // A press taken away, by a box or another window, is released outside.
        case WM_CAPTURECHANGED:
            if (pressed_) {
                pressed_ = false;
                events().pointerReleased(true, false);
            }
            return true;
        case WM_MOUSEMOVE:
            if (inside(handle(), pointOf(lParam))) {
                trackLeaving();
                events().pointerEntered();
            } else {
                events().pointerLeft();
            }
            return true;
        case WM_MOUSELEAVE:
            events().pointerLeft();
            return true;
        }
        return Child::onMessage(message, wParam, lParam, result);
    }

    // Transparent over the form's colour, in its own text colour.
    bool notification(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        if (message != WM_CTLCOLORSTATIC)
            return false;
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, colourRef(colour_));
        SetBkMode(dc, TRANSPARENT);
        result = reinterpret_cast<LRESULT>(form().brush());
        return true;
    }

private:
    void trackLeaving()
    {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle(), 0};
        TrackMouseEvent(&track);
    }

    Colour colour_{};
    bool pressed_ = false;
};

} // namespace
} // namespace win32

namespace backend {

using namespace win32;

std::unique_ptr<NativeLabel> createLabel(NativeWindow& parent, const Rect& bounds,
                                         const std::string& caption, const Font& font,
                                         WindowEvents& events)
{
    return std::make_unique<LabelWindow>(parent, bounds, caption, font, events);
}

} // namespace backend
} // namespace platform

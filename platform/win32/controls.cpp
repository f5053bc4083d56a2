// The native windows of controls on Win32: STATIC labels, EDIT fields, BUTTON push buttons and
// group boxes, and an image window of our own that paints a DIB.
#include "platform/win32/native.h"

#include <commctrl.h>

#include <optional>

namespace platform {
namespace win32 {
namespace {

// A control's window that realises one of the layer's interfaces.
template <typename Interface>
class ChildOf : public Interface, public Child {
public:
    using Child::Child;

    void setBounds(const Rect& bounds) override { place(bounds); }
    void setFont(const Font& font) override
    {
        SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle(font)), TRUE);
    }
    void setVisible(bool visible) override { ShowWindow(handle(), visible ? SW_SHOWNA : SW_HIDE); }
    void setEnabled(bool enabled) override { EnableWindow(handle(), enabled); }
    void takeFocus() override { SetFocus(handle()); }
};

// Mouse messages pack client coordinates as signed 16-bit halves, so going through short keeps
// negative values: a captured pointer 10 pixels left of the window gives 0xFFF6, read as -10
// rather than 65526.
POINT pointOf(LPARAM lParam)
{
    return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// PtInRect leaves out the right and bottom edges, so a point whose x equals the client width
// counts as outside.
bool inside(HWND window, POINT at)
{
    RECT client;
    GetClientRect(window, &client);
    return PtInRect(&client, at) != FALSE;
}

// A STATIC that reports presses, releases, entering and leaving of the pointer to its events, and
// draws its caption in a colour of its own over the form's brush.
class LabelWindow : public ChildOf<backend::NativeLabel> {
public:
    LabelWindow(backend::NativeWindow& parent, const Rect& bounds, const std::string& caption,
                const Font& font, backend::WindowEvents& events)
        : ChildOf(parent, events)
    {
        // SS_NOTIFY keeps the static from being transparent to the pointer, so its mouse messages
        // come here; SS_NOPREFIX shows an ampersand in the caption as itself.
        make(L"STATIC", SS_NOTIFY | SS_NOPREFIX, 0, bounds, caption, font);
    }

    void setCaption(const std::string& caption) override
    {
        SetWindowTextW(handle(), widen(caption).c_str());
    }
    void setTextColour(Colour colour) override
    {
        // Stored first, then the label is invalidated, so the repaint's WM_CTLCOLORSTATIC picks up
        // the new colour.
        colour_ = colour;
        InvalidateRect(handle(), nullptr, TRUE);
    }
    // The control is moved to follow the label; the label itself keeps its place among its
    // siblings.
    void nameControl(backend::NativeWindow& control) override
    {
        // Screen readers name a field by the static text just before it in the window order;
        // tab stops keep their order among themselves, since labels are none.
        SetWindowPos(handleOf(control), handle(), 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // Every pointer message handled here returns true, so the STATIC's own handling never sees
        // it; all other messages go to Child.
        switch (message) {
        // Windows reports the primary button as the left one, swapped or not.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // A double click counts as another press; the capture makes the release arrive here
            // even when the pointer has left the label.
            pressed_ = true;
            SetCapture(handle());
            events().pointerPressed(true);
            return true;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            // Other buttons are reported as not primary, without capture or pressed state, so
            // their releases are never reported.
            events().pointerPressed(false);
            return true;
        case WM_LBUTTONUP:
            // Only a release that follows our own press is reported; one whose press landed
            // elsewhere is swallowed.
            if (pressed_) {
                // Cleared before ReleaseCapture, since releasing sends WM_CAPTURECHANGED here, and
                // with pressed_ still set that case would report a second release, outside.
                pressed_ = false;
                ReleaseCapture();
                // The capture ended the tracking of the pointer's leaving.
                trackLeaving();
                // The second argument tells whether the pointer was still over the label when the
                // button came up.
                events().pointerReleased(true, inside(handle(), pointOf(lParam)));
            }
            return true;
        // A press taken away, by a box or another window, is released outside.
        case WM_CAPTURECHANGED:
            // After our own release pressed_ is already false, so this reports only a press that
            // lost its capture before any release.
            if (pressed_) {
                pressed_ = false;
                events().pointerReleased(true, false);
            }
            return true;
        case WM_MOUSEMOVE:
            // Every move inside renews the tracking and reports pointerEntered again, so the
            // events see repeats; while the capture holds, moves outside arrive too and report
            // pointerLeft.
            if (inside(handle(), pointOf(lParam))) {
                trackLeaving();
                events().pointerEntered();
            } else {
                events().pointerLeft();
            }
            return true;
        case WM_MOUSELEAVE:
            // Sent once after trackLeaving, when the pointer leaves the label without the capture
            // held.
            events().pointerLeft();
            return true;
        }
        return Child::onMessage(message, wParam, lParam, result);
    }

    // Transparent over the form's colour, in its own text colour.
    bool notification(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        // The form passes on the static's WM_CTLCOLORSTATIC; any other notification is left
        // unhandled.
        if (message != WM_CTLCOLORSTATIC)
            return false;
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, colourRef(colour_));
        // TRANSPARENT keeps the text cells from filling a background of their own, so the form's
        // brush shows around the glyphs.
        SetBkMode(dc, TRANSPARENT);
        result = reinterpret_cast<LRESULT>(form().brush());
        return true;
    }

private:
    void trackLeaving()
    {
        // The last field is the hover time, unused when TME_LEAVE is the only flag.
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, handle(), 0};
        TrackMouseEvent(&track);
    }

    // Read at each WM_CTLCOLORSTATIC and changed only by setTextColour.
    Colour colour_{};
    // True from a primary press until its release or the loss of the capture.
    bool pressed_ = false;
};

// A single-line EDIT that reports every typed character, as a code point, to its events.
class EditWindow : public ChildOf<backend::NativeEdit> {
public:
    EditWindow(backend::NativeWindow& parent, const Rect& bounds, const std::string& text,
               const Font& font, backend::WindowEvents& events)
        : ChildOf(parent, events)
    {
        // ES_AUTOHSCROLL lets the text run past the field's width; WS_EX_CLIENTEDGE gives it a
        // sunken border.
        make(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, bounds, text, font);
        putCaretAtEnd();
    }

    std::string text() const override
    {
        // One more unit for the terminator; GetWindowTextW returns the count without it. For "abc"
        // the buffer holds 4, 3 come back, and the string is cut to 3; an empty field gives an
        // empty string.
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
    // A start of 0 and an end of -1 select the whole text.
    void selectAll() override { SendMessageW(handle(), EM_SETSEL, 0, -1); }

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        if (message != WM_CHAR)
            return Child::onMessage(message, wParam, lParam, result);
        // WM_CHAR arrives in UTF-16 units, one at a time.
        const auto unit = static_cast<wchar_t>(wParam);
        // Enter is reported and kept from the field, which would only beep at it.
        if (unit == L'\r') {
            events().characterTyped(U'\r');
            return true;
        }
        // A high surrogate is only held; nothing is reported until its low half comes.
        if (unit >= 0xD800 && unit < 0xDC00) {
            highSurrogate_ = unit;
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            // U+1F600 arrives as D83D then DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x10000 + 0xF400
            // + 0x200 = 0x1F600.
            if (highSurrogate_)
                events().characterTyped(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
            // Cleared after any low half, so a low half with no high half before it is dropped.
            highSurrogate_ = 0;
        } else {
            events().characterTyped(unit);
        }
        // Unlike Enter, the unit is not kept from the field: returning false leaves it to the
        // control.
        return false;
    }

private:
    // Typing goes on after the text, not before it.
    void putCaretAtEnd()
    {
        const LRESULT length = GetWindowTextLengthW(handle());
        // Equal start and end collapse the selection to a caret after the last character.
        SendMessageW(handle(), EM_SETSEL, static_cast<WPARAM>(length), length);
    }

    // The first half of a character outside the basic plane.
    wchar_t highSurrogate_ = 0;
};

// Only these keys are offered to the layer; any other gives nullopt and stays with the button's
// own handling, such as Space.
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
        : ChildOf(parent, events)
    {
        make(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, bounds, caption, font);
    }

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // The key is consumed only when the layer's keyPressed takes it; otherwise the BUTTON
        // handles it as usual.
        if (message == WM_KEYDOWN)
            if (const auto key = buttonKey(wParam); key && events().keyPressed(*key))
                return true;
        // The character that follows an Enter key-down is swallowed, whether or not the layer took
        // the key.
        if (message == WM_CHAR && wParam == L'\r')
            return true;
        return Child::onMessage(message, wParam, lParam, result);
    }

    bool notification(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override
    {
        // The button sends BN_CLICKED to its parent in WM_COMMAND, the code in the high word of
        // wParam, for a mouse click and for Space alike.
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

class GroupBoxWindow : public ChildOf<backend::NativeWindow> {
public:
    GroupBoxWindow(backend::NativeWindow& parent, const Rect& bounds, const std::string& caption,
                   const Font& font, backend::WindowEvents& events)
        : ChildOf(parent, events)
    {
        // WS_CLIPCHILDREN keeps the erase below from painting over controls placed inside the box.
        make(L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN, 0, bounds, caption, font);
    }

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // Controls made inside the box have it as their parent, so their notifications reach it
        // and are handed on before anything else.
        if (childNotification(message, wParam, lParam, result))
            return true;
        switch (message) {
        // A BUTTON group box lets the pointer through to what lies behind; ours is opaque.
        case WM_NCHITTEST:
            // HTCLIENT instead of the BUTTON's HTTRANSPARENT, so presses on the box stop at it.
            result = HTCLIENT;
            return true;
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(handle(), &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, form().brush());
            // A nonzero result tells Windows the background is erased.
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
        // The caption keeps the system's window-text colour; only the background follows the form.
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, colourRef(form().colour()));
        result = reinterpret_cast<LRESULT>(form().brush());
        return true;
    }
};

class ImageWindow : public ChildOf<backend::NativeImage> {
public:
    ImageWindow(backend::NativeWindow& parent, const Rect& bounds, backend::WindowEvents& events)
        : ChildOf(parent, events)
    {
        // No caption and an empty font: the window only paints.
        make(imageClass, 0, 0, bounds, {}, {});
    }

    Size devicePixels() const override
    {
        RECT client;
        GetClientRect(handle(), &client);
        // A client rectangle's left and top are always 0, so right and bottom are the width and
        // height.
        return {client.right, client.bottom};
    }

    void showPicture(const Picture& picture) override
    {
        // Bottom-up rows of BGR pixels, each padded to four bytes, as a DIB wants them.
        const std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) & ~std::size_t(3);
        // Zero-filled, so the padding bytes are set. A width of 5 takes 15 bytes, and (15 + 3) &
        // ~3 gives a stride of 16.
        dib_.assign(stride * static_cast<std::size_t>(picture.height), 0);
        for (int y = 0; y < picture.height; ++y) {
            const std::uint8_t* from = picture.rgb.data() + static_cast<std::size_t>(y) * picture.width * 3;
            // A positive biHeight makes the DIB bottom-up, so source row y goes to row height - 1
            // - y.
            std::uint8_t* to = dib_.data() + stride * static_cast<std::size_t>(picture.height - 1 - y);
            for (int x = 0; x < picture.width; ++x) {
                // Red and blue swap places; green stays in the middle.
                to[x * 3] = from[x * 3 + 2];
                to[x * 3 + 1] = from[x * 3 + 1];
                to[x * 3 + 2] = from[x * 3];
            }
        }
        size_ = {picture.width, picture.height};
        InvalidateRect(handle(), nullptr, TRUE);
    }

    bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        switch (message) {
        // Erasing is left undone, since paint covers the whole client area itself and erasing
        // first would only flicker.
        case WM_ERASEBKGND:
            result = 1;
            return true;
        case WM_PAINT:
            paint();
            return true;
        }
        return Child::onMessage(message, wParam, lParam, result);
    }

private:
    // The picture from the top-left corner, the form's colour beside it.
    void paint()
    {
        PAINTSTRUCT painting;
        const HDC dc = BeginPaint(handle(), &painting);
        RECT client;
        GetClientRect(handle(), &client);
        // Before any picture has been shown the size is zero, and only the fill below paints.
        if (size_.width > 0 && size_.height > 0) {
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = size_.width;
            info.bmiHeader.biHeight = size_.height;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 24;
            info.bmiHeader.biCompression = BI_RGB;
            SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(size_.width),
                              static_cast<DWORD>(size_.height), 0, 0, 0,
                              static_cast<UINT>(size_.height), dib_.data(), &info, DIB_RGB_COLORS);
            // Taking the picture out of the clip region makes the fill paint only beside it, not
            // over it.
            ExcludeClipRect(dc, 0, 0, size_.width, size_.height);
        }
        FillRect(dc, &client, form().brush());
        EndPaint(handle(), &painting);
    }

    Size size_;
    std::vector<std::uint8_t> dib_;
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

std::unique_ptr<NativeEdit> createEdit(NativeWindow& parent, const Rect& bounds,
                                       const std::string& text, const Font& font,
                                       WindowEvents& events)
{
    return std::make_unique<EditWindow>(parent, bounds, text, font, events);
}

// A push button needs nothing beyond the base interface.
std::unique_ptr<NativeWindow> createButton(NativeWindow& parent, const Rect& bounds,
                                           const std::string& caption, const Font& font,
                                           WindowEvents& events)
{
    return std::make_unique<ButtonWindow>(parent, bounds, caption, font, events);
}

std::unique_ptr<NativeWindow> createGroupBox(NativeWindow& parent, const Rect& bounds,
                                             const std::string& caption, const Font& font,
                                             WindowEvents& events)
{
    return std::make_unique<GroupBoxWindow>(parent, bounds, caption, font, events);
}

std::unique_ptr<NativeImage> createImage(NativeWindow& parent, const Rect& bounds,
                                         WindowEvents& events)
{
    return std::make_unique<ImageWindow>(parent, bounds, events);
}

int screenPixelsPerInch()
{
    // The real one: the programs declare that they scale their windows themselves.
    const HDC screen = GetDC(nullptr);
    // LOGPIXELSY, the vertical pixels per logical inch of the screen.
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

Size measureCaption(const Font& font, const std::string& caption)
{
    // One memory DC, like the screen, serves every measuring; a window's own DC costs more.
    static const HDC dc = CreateCompatibleDC(nullptr);
    const std::wstring text = widen(caption);
    // The previous font is kept so it can be put back into the shared DC.
    const HGDIOBJ previous = SelectObject(dc, fontHandle(font));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    // The height is the font's full cell height from its metrics, so an empty caption measures 0
    // wide but still one line high.
    return {extent.cx, metrics.tmHeight};
}

} // namespace backend
} // namespace platform

// Controls on Win32: STATIC labels, EDIT fields, BUTTON push buttons and group boxes, and an
// image window of our own that paints a DIB.
#include "platform/win32/native.h"

#include "platform/failure.h"

#include <commctrl.h>

#include <algorithm>

namespace platform {
namespace win32 {
namespace {

HBRUSH formBrush(const Control::Native& native)
{
    return native.owner ? native.owner->form().native().brush
                        : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
}

// The label under the pointer. Windows tells a leaving only at its next look at the pointer,
// so a move over any other window of ours tells it at once.
Control::Native* hoveredLabel = nullptr;

void pointerLeft(Control::Native& native)
{
    if (!native.pointerInside)
        return;
    native.pointerInside = false;
    if (hoveredLabel == &native)
        hoveredLabel = nullptr;
    static_cast<Label&>(*native.owner).OnMouseLeave();
}

void pointerEntered(Control::Native& native)
{
    if (native.pointerInside)
        return;
    if (hoveredLabel && hoveredLabel != &native)
        pointerLeft(*hoveredLabel);
    native.pointerInside = true;
    hoveredLabel = &native;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, native.window, 0};
    TrackMouseEvent(&track);
    static_cast<Label&>(*native.owner).OnMouseEnter();
}

LRESULT labelMessage(Control::Native& native, HWND window, UINT message, WPARAM wParam,
                     LPARAM lParam)
{
    auto& label = static_cast<Label&>(*native.owner);
    switch (message) {
    // Only the primary button clicks; Windows already reports it as the left one.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        native.pressed = true;
        SetCapture(window);
        return 0;
    case WM_LBUTTONUP: {
        if (!native.pressed)
            return 0;
        native.pressed = false;
        ReleaseCapture();
        RECT client;
        GetClientRect(window, &client);
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // The capture ended the tracking of the pointer's leaving.
        if (native.pointerInside) {
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
            TrackMouseEvent(&track);
        }
        if (PtInRect(&client, at))
            label.OnClick();
        return 0;
    }
    case WM_CAPTURECHANGED:
        native.pressed = false;
        return 0;
    case WM_MOUSEMOVE: {
        RECT client;
        GetClientRect(window, &client);
        const POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        if (PtInRect(&client, at))
            pointerEntered(native);
        else
            pointerLeft(native);
        return 0;
    }
    case WM_MOUSELEAVE:
        pointerLeft(native);
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT editMessage(Control::Native& native, HWND window, UINT message, WPARAM wParam,
                    LPARAM lParam)
{
    auto& edit = static_cast<Edit&>(*native.owner);
    if (message == WM_CHAR) {
        const auto unit = static_cast<wchar_t>(wParam);
        // Enter is reported and kept from the field, which would only beep at it.
        if (unit == L'\r') {
            edit.OnKeyPress(U'\r');
            return 0;
        }
        if (unit >= 0xD800 && unit < 0xDC00) {
            native.highSurrogate = unit;
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            if (native.highSurrogate)
                edit.OnKeyPress(0x10000 + ((native.highSurrogate - 0xD800) << 10) + (unit - 0xDC00));
            native.highSurrogate = 0;
        } else {
            edit.OnKeyPress(unit);
        }
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT buttonMessage(Control::Native& native, HWND window, UINT message, WPARAM wParam,
                      LPARAM lParam)
{
    auto& button = static_cast<Button&>(*native.owner);
    if (message == WM_KEYDOWN) {
        switch (wParam) {
        case VK_RETURN:
            button.OnClick();
            return 0;
        case VK_RIGHT:
        case VK_DOWN:
            moveFocus(button.form(), true);
            return 0;
        case VK_LEFT:
        case VK_UP:
            moveFocus(button.form(), false);
            return 0;
        }
    }
    if (message == WM_CHAR && wParam == L'\r')
        return 0;
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT groupBoxMessage(Control::Native& native, HWND window, UINT message, WPARAM wParam,
                        LPARAM lParam)
{
    LRESULT result = 0;
    if (handleParentMessage(message, wParam, lParam, result))
        return result;
    switch (message) {
    // A BUTTON group box lets the pointer through to what lies behind; ours is opaque.
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_ERASEBKGND: {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wParam), &client, formBrush(native));
        return 1;
    }
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

LRESULT CALLBACK controlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR reference)
{
    auto& native = *reinterpret_cast<Control::Native*>(reference);
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(window, controlProc, 0);
        detachNative(window);
        return DefSubclassProc(window, message, wParam, lParam);
    }
    if (!native.owner)
        return DefSubclassProc(window, message, wParam, lParam);
    try {
        if (message == WM_SETFOCUS)
            noteFocus(*native.owner);
        switch (native.kind) {
        case ControlKind::Label: return labelMessage(native, window, message, wParam, lParam);
        case ControlKind::Edit: return editMessage(native, window, message, wParam, lParam);
        case ControlKind::Button: return buttonMessage(native, window, message, wParam, lParam);
        case ControlKind::GroupBox: return groupBoxMessage(native, window, message, wParam, lParam);
        default: break;
        }
    } catch (...) {
        showCurrentFailure();
        return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

void paintImage(HWND window)
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    const Control::Native* native = nativeOf(window);
    RECT client;
    GetClientRect(window, &client);
    if (native) {
        const Size size = native->pictureSize;
        if (size.width > 0 && size.height > 0) {
            BITMAPINFO info{};
            info.bmiHeader.biSize = sizeof info.bmiHeader;
            info.bmiHeader.biWidth = size.width;
            info.bmiHeader.biHeight = size.height;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = 24;
            info.bmiHeader.biCompression = BI_RGB;
            SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(size.width),
                              static_cast<DWORD>(size.height), 0, 0, 0,
                              static_cast<UINT>(size.height), native->dib.data(), &info,
                              DIB_RGB_COLORS);
            ExcludeClipRect(dc, 0, 0, size.width, size.height);
        }
        FillRect(dc, &client, formBrush(*native));
    }
    EndPaint(window, &paint);
}

} // namespace

void forgetPointer(Control::Native& native)
{
    if (hoveredLabel == &native)
        hoveredLabel = nullptr;
}

void pointerMovedOver(HWND window)
{
    if (hoveredLabel && hoveredLabel->window != window)
        pointerLeft(*hoveredLabel);
}

LRESULT CALLBACK imageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paintImage(window);
        return 0;
    case WM_NCDESTROY:
        detachNative(window);
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool handleParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_COMMAND: {
        Control::Native* native = nativeOf(reinterpret_cast<HWND>(lParam));
        if (lParam && native && native->owner && native->kind == ControlKind::Button
            && HIWORD(wParam) == BN_CLICKED) {
            static_cast<Button*>(native->owner)->OnClick();
            result = 0;
            return true;
        }
        return false;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        const Control::Native* native = nativeOf(reinterpret_cast<HWND>(lParam));
        if (!native || !native->owner)
            return false;
        const auto dc = reinterpret_cast<HDC>(wParam);
        const Colour formColour = native->owner->form().colour();
        switch (native->kind) {
        // Labels are transparent over the form's colour.
        case ControlKind::Label:
            SetTextColor(dc, colourRef(native->fontColour));
            SetBkMode(dc, TRANSPARENT);
            break;
        case ControlKind::GroupBox:
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, colourRef(formColour));
            break;
        // Around a button's face lies the form.
        case ControlKind::Button:
            SetBkColor(dc, colourRef(formColour));
            break;
        default:
            return false;
        }
        result = reinterpret_cast<LRESULT>(formBrush(*native));
        return true;
    }
    }
    return false;
}

bool inForm(const Control::Native& native)
{
    return native.parent && native.parent == &native.parent->form();
}

namespace {

// Forms give positions in a client area whose top holds the menu bar; on Win32 the bar lies
// outside the client area, so a form's own children sit higher by its height.
Rect placedBounds(const Control::Native& native)
{
    const int offset = inForm(native) ? native.parent->native().barHeight : 0;
    return {native.bounds.left, native.bounds.top - offset, native.bounds.width, native.bounds.height};
}

} // namespace

void placeWindow(Control::Native& native)
{
    if (!native.window || native.kind == ControlKind::Form)
        return;
    const Rect placed = placedBounds(native);
    SetWindowPos(native.window, nullptr, placed.left, placed.top, placed.width, placed.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// The size a caption takes in a font: its width, and the height Windows gives one line.
Size captionSize(const Font& font, const std::wstring& caption)
{
    // One memory DC, like the screen, serves every measuring; a window's own DC costs more.
    static const HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, fontHandle(font));
    SIZE extent{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    return {extent.cx, metrics.tmHeight};
}

// A label's bounds at its creation: sized to its caption in the font it takes from its
// parent, unless its size is fixed.
Rect labelBounds(const Control& parent, const Rect& bounds, const std::string& caption,
                 Sizing sizing)
{
    if (sizing != Sizing::ToCaption)
        return bounds;
    const Size size = captionSize(parent.native().font, widen(caption));
    return {bounds.left, bounds.top, size.width, size.height};
}

// Typing goes on after the text, not before it.
void putCaretAtEnd(HWND edit)
{
    const LRESULT length = GetWindowTextLengthW(edit);
    SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(length), length);
}

} // namespace

void fitToCaption(Control::Native& native)
{
    if (native.kind != ControlKind::Label || native.sizing != Sizing::ToCaption || !native.window)
        return;
    const Size size = captionSize(native.font, widen(windowText(native.window)));
    if (size == native.bounds.size())
        return;
    native.bounds.width = size.width;
    native.bounds.height = size.height;
    placeWindow(native);
}

namespace {

std::unique_ptr<Control::Native> createChild(Control& parent, ControlKind kind,
                                             const wchar_t* windowClass, DWORD style,
                                             DWORD extendedStyle, const Rect& bounds,
                                             const std::string& text)
{
    auto native = std::make_unique<Control::Native>();
    native->kind = kind;
    native->parent = &parent;
    native->bounds = bounds;
    native->font = parent.native().font;
    const Rect placed = placedBounds(*native);
    const HWND window = CreateWindowExW(
        extendedStyle, windowClass, widen(text).c_str(),
        WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, placed.left, placed.top, placed.width,
        placed.height, parent.native().window, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window)
        throw Failure("Cannot create a window: " + systemMessage(GetLastError()));
    native->window = window;
    attachNative(window, *native);
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle(native->font)), FALSE);
    if (kind != ControlKind::Image)
        SetWindowSubclass(window, controlProc, 0, reinterpret_cast<DWORD_PTR>(native.get()));
    // A control made later lies over those made before it.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return native;
}

} // namespace
} // namespace win32

using namespace win32;

Control::Control(Form* self, std::string name, std::unique_ptr<Native> native)
    : Component(std::move(name)), form_(self), native_(std::move(native))
{
    native_->owner = this;
}

Control::Control(Control& parent, std::string name, std::unique_ptr<Native> native)
    : Component(std::move(name)), form_(&parent.form()), native_(std::move(native))
{
    native_->owner = this;
}

Control::~Control()
{
    forgetPointer(*native_);
    if (native_->kind != ControlKind::Form) {
        Native& formNative = form_->native();
        if (formNative.focusHolder == this)
            formNative.focusHolder = nullptr;
    }
    if (native_->window) {
        detachNative(native_->window);
        DestroyWindow(native_->window);
    }
}

Rect Control::bounds() const
{
    if (native_->kind == ControlKind::Form) {
        RECT frame;
        GetWindowRect(native_->window, &frame);
        return {frame.left, frame.top, native_->clientSize.width, native_->clientSize.height};
    }
    return native_->bounds;
}

void Control::setBounds(const Rect& bounds)
{
    if (native_->kind == ControlKind::Form) {
        native_->clientSize = bounds.size();
        fitFrame(static_cast<Form&>(*this));
        SetWindowPos(native_->window, nullptr, bounds.left, bounds.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    native_->bounds = bounds;
    placeWindow(*native_);
}

void Control::moveTo(Point position)
{
    Rect moved = bounds();
    moved.left = position.x;
    moved.top = position.y;
    setBounds(moved);
}

bool Control::visible() const
{
    if (!native_->window)
        return true;
    return (GetWindowLongW(native_->window, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool Control::enabled() const
{
    return !native_->window || IsWindowEnabled(native_->window);
}

void Control::setVisible(bool visible)
{
    if (!native_->window)
        return;
    if (native_->kind == ControlKind::Form) {
        if (visible)
            static_cast<Form&>(*this).show();
        else
            ShowWindow(native_->window, SW_HIDE);
        return;
    }
    if (!visible)
        passFocusToForm(*this);
    ShowWindow(native_->window, visible ? SW_SHOWNA : SW_HIDE);
}

void Control::setEnabled(bool enabled)
{
    if (!native_->window)
        return;
    if (!enabled)
        passFocusToForm(*this);
    EnableWindow(native_->window, enabled);
}

void Control::setFocus()
{
    if (!native_->window)
        return;
    Form& owner = form();
    if (native_->kind == ControlKind::Form) {
        if (owner.active())
            SetFocus(native_->window);
        native_->focusHolder = nullptr;
        return;
    }
    if (!IsWindowEnabled(native_->window))
        return;
    if (owner.active() && IsWindowVisible(native_->window))
        SetFocus(native_->window);
    else
        owner.native().focusHolder = this;
}

bool Control::focused() const
{
    if (native_->kind == ControlKind::Form)
        return GetFocus() == native_->window;
    return form_->native().focusHolder == this;
}

Font Control::font() const
{
    return native_->font;
}

void Control::setFont(const Font& font)
{
    native_->font = font;
    native_->ownFont = true;
    const auto apply = [](Native& native) {
        if (native.window)
            SendMessageW(native.window, WM_SETFONT,
                         reinterpret_cast<WPARAM>(fontHandle(native.font)), TRUE);
        fitToCaption(native);
    };
    apply(*native_);
    // Controls that were given no font of their own take their parent's.
    for (Component* component : form().components()) {
        auto* control = dynamic_cast<Control*>(component);
        if (!control || control == this || control->native().ownFont)
            continue;
        for (Control* up = control->native().parent; up; up = up->native().parent) {
            if (up == this) {
                control->native().font = font;
                apply(control->native());
                break;
            }
            if (up->native().ownFont)
                break;
        }
    }
}

Label::Label(Control& parent, std::string name, const Rect& bounds, const std::string& caption,
             Sizing sizing)
    : Control(parent, std::move(name),
              createChild(parent, ControlKind::Label, L"STATIC", SS_NOTIFY | SS_NOPREFIX, 0,
                          labelBounds(parent, bounds, caption, sizing), caption))
{
    native().sizing = sizing;
}

std::string Label::caption() const
{
    return windowText(native().window);
}

void Label::setCaption(const std::string& caption)
{
    SetWindowTextW(native().window, widen(caption).c_str());
    fitToCaption(native());
}

Colour Label::fontColour() const
{
    return native().fontColour;
}

void Label::setFontColour(Colour colour)
{
    native().fontColour = colour;
    InvalidateRect(native().window, nullptr, TRUE);
}

void Label::setFocusControl(Control& control)
{
    // Screen readers name a field by the static text just before it in the window order;
    // tab stops keep their order among themselves, since labels are none.
    SetWindowPos(control.native().window, native().window, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

Edit::Edit(Control& parent, std::string name, const Rect& bounds, const std::string& text)
    : Control(parent, std::move(name),
              createChild(parent, ControlKind::Edit, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL,
                          WS_EX_CLIENTEDGE, bounds, text))
{
    putCaretAtEnd(native().window);
}

std::string Edit::text() const
{
    return windowText(native().window);
}

void Edit::setText(const std::string& text)
{
    SetWindowTextW(native().window, widen(text).c_str());
    putCaretAtEnd(native().window);
}

Button::Button(Control& parent, std::string name, const Rect& bounds, const std::string& caption)
    : Control(parent, std::move(name),
              createChild(parent, ControlKind::Button, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0,
                          bounds, caption))
{
}

std::string Button::caption() const
{
    return windowText(native().window);
}

GroupBox::GroupBox(Control& parent, std::string name, const Rect& bounds,
                   const std::string& caption)
    : Control(parent, std::move(name),
              createChild(parent, ControlKind::GroupBox, L"BUTTON", BS_GROUPBOX | WS_CLIPCHILDREN,
                          0, bounds, caption))
{
}

std::string GroupBox::caption() const
{
    return windowText(native().window);
}

Image::Image(Control& parent, std::string name, const Rect& bounds)
    : Control(parent, std::move(name),
              createChild(parent, ControlKind::Image, imageClass, 0, 0, bounds, {}))
{
}

void Image::setPicture(const Picture& picture)
{
    Native& shown = native();
    const std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) & ~std::size_t(3);
    shown.dib.assign(stride * static_cast<std::size_t>(picture.height), 0);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* from = picture.rgb.data() + static_cast<std::size_t>(y) * picture.width * 3;
        std::uint8_t* to = shown.dib.data() + stride * static_cast<std::size_t>(picture.height - 1 - y);
        for (int x = 0; x < picture.width; ++x) {
            to[x * 3] = from[x * 3 + 2];
            to[x * 3 + 1] = from[x * 3 + 1];
            to[x * 3 + 2] = from[x * 3];
        }
    }
    shown.pictureSize = {picture.width, picture.height};
    InvalidateRect(shown.window, nullptr, TRUE);
}

Size Image::pictureSize() const
{
    return native().pictureSize;
}

} // namespace platform

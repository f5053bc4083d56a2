// What the Win32 back end's files share: text conversion, fonts, our windows and their
// messages, and the message loop's own keys.
#include "platform/win32/native.h"

#include "platform/failure.h"
#include "platform/system_error.h"

#include <optional>
#include <tuple>

namespace platform::win32 {
namespace {

// What screen readers ask is answered alike for every kind of window.
bool handledBy(Window& window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    return window.readerMessage(message, wParam, lParam, result)
           || window.onMessage(message, wParam, lParam, result);
}

// Our windows keep the object that stands for them in their user data, and subclassed
// controls are passed on to their class's procedure: Wine asks its server for each window
// property, on every message, where the window's own fields are read in the program itself.
LRESULT CALLBACK childProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto classProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(handle, GCLP_WNDPROC));
    if (message == WM_NCDESTROY)
        SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
    LRESULT result = 0;
    bool handled = false;
    if (Window* window = windowOf(handle))
        report([&] { handled = handledBy(*window, message, wParam, lParam, result); });
    return handled ? result : CallWindowProcW(classProc, handle, message, wParam, lParam);
}

} // namespace

LRESULT CALLBACK windowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    bool handled = false;
    if (Window* window = windowOf(handle))
        report([&] { handled = handledBy(*window, message, wParam, lParam, result); });
    return handled ? result : DefWindowProcW(handle, message, wParam, lParam);
}

void startCom()
{
    static const HRESULT started =
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)started;
}

std::wstring widen(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                           nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                        length);
    return text;
}

std::string narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), text.data(),
                        length, nullptr, nullptr);
    return text;
}

HFONT fontHandle(const Font& font)
{
    // Fonts live as long as the program: forms share them and there are only a few.
    static std::map<std::tuple<std::string, int, bool>, HFONT> fonts;
    const auto key = std::make_tuple(font.family, font.pixelHeight, font.bold);
    if (const auto found = fonts.find(key); found != fonts.end())
        return found->second;
    // A negative height asks for the character height, without the internal leading.
    const HFONT handle = CreateFontW(-font.pixelHeight, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                                     FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                     widen(font.family).c_str());
    fonts.emplace(key, handle);
    return handle;
}

COLORREF colourRef(Colour colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

Window::~Window()
{
    destroy();
}

void Window::destroy()
{
    if (!handle_)
        return;
    SetWindowLongPtrW(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
    handle_ = nullptr;
}

void Window::adopt(HWND handle)
{
    handle_ = handle;
    SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

bool Window::onMessage(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

bool Window::notification(UINT, WPARAM, LPARAM, LRESULT&)
{
    return false;
}

bool Window::childNotification(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        if (Window* child = windowOf(reinterpret_cast<HWND>(lParam)))
            return child->notification(message, wParam, lParam, result);
    }
    return false;
}

Window* windowOf(HWND handle)
{
    // Windows of other classes keep what they like in their user data.
    const auto proc = handle ? reinterpret_cast<WNDPROC>(GetWindowLongPtrW(handle, GWLP_WNDPROC))
                             : nullptr;
    if (proc != windowProc && proc != childProc)
        return nullptr;
    return reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
}

HWND handleOf(const backend::NativeWindow& native)
{
    const auto* window = dynamic_cast<const Window*>(&native);
    return window ? window->handle() : nullptr;
}

HWND handleOf(const Control& control)
{
    return handleOf(backend::nativeOf(control));
}

Child::Child(backend::NativeWindow& parent, backend::WindowEvents& events, LONG readerRole)
    : Window(events, readerRole), parent_(dynamic_cast<Window&>(parent)),
      form_(dynamic_cast<FormWindow*>(&parent) ? dynamic_cast<FormWindow&>(parent)
                                               : dynamic_cast<Child&>(parent).form())
{
}

Child::~Child()
{
    if (&parent_ == &form_)
        form_.childGone(*this);
}

void Child::make(const wchar_t* windowClass, DWORD style, DWORD extendedStyle, const Rect& bounds,
                 const std::string& text, const Font& font)
{
    bounds_ = bounds;
    const int offset = &parent_ == &form_ ? form_.barHeight() : 0;
    const HWND made = CreateWindowExW(extendedStyle, windowClass, widen(text).c_str(),
                                      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, bounds.left,
                                      bounds.top - offset, bounds.width, bounds.height,
                                      parent_.handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!made)
        throw Failure("Cannot create a window: " + describeSystemError(GetLastError()));
    adopt(made);
    if (&parent_ == &form_)
        form_.childMade(*this);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(fontHandle(font)), FALSE);
    if (windowClass != imageClass)
        SetWindowLongPtrW(made, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(childProc));
    // A control made later lies over those made before it.
    SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Child::place(const Rect& bounds)
{
    bounds_ = bounds;
    const int offset = &parent_ == &form_ ? form_.barHeight() : 0;
    SetWindowPos(handle(), nullptr, bounds.left, bounds.top - offset, bounds.width, bounds.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Child::onMessage(UINT message, WPARAM, LPARAM, LRESULT&)
{
    if (message == WM_SETFOCUS)
        events().focusReceived();
    return false;
}

namespace {

bool keyHeld(int key)
{
    return GetKeyState(key) < 0;
}

// The layer's key that a key press is, if any, by the layer's rule. Alt+key comes as
// WM_SYSKEYDOWN but Ctrl+Alt+key as WM_KEYDOWN: the rule is told the modifiers as held.
std::optional<Key> layerKey(const MSG& message)
{
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return std::nullopt;
    std::optional<Key> pressed;
    switch (message.wParam) {
    case VK_TAB: pressed = Key::Tab; break;
    case VK_RETURN: pressed = Key::Enter; break;
    case VK_SPACE: pressed = Key::Space; break;
    case VK_LEFT: pressed = Key::Left; break;
    case VK_RIGHT: pressed = Key::Right; break;
    case VK_UP: pressed = Key::Up; break;
    case VK_DOWN: pressed = Key::Down; break;
    default: return std::nullopt;
    }
    return backend::layerKey(*pressed, {.shift = keyHeld(VK_SHIFT), .control = keyHeld(VK_CONTROL),
                                        .alt = keyHeld(VK_MENU),
                                        .logo = keyHeld(VK_LWIN) || keyHeld(VK_RWIN)});
}

// The nearest window of ours that takes the key, from the focused one up to its form.
Window* takerOf(HWND focused, Key key)
{
    const HWND form = GetAncestor(focused, GA_ROOT);
    for (HWND window = focused; window; window = window == form ? nullptr : GetParent(window))
        if (Window* ours = windowOf(window); ours && ours->keys().contains(key))
            return ours;
    return nullptr;
}

} // namespace

void dispatchMessage(MSG& message)
{
    // Before it is translated, so that a key the layer takes makes no character either.
    if (const auto key = layerKey(message))
        if (Window* taker = takerOf(message.hwnd, *key)) {
            report([&] { taker->events().keyPressed(*key); });
            return;
        }
    if (message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE)
        if (Window* window = windowOf(message.hwnd))
            report([window] { window->events().pointerMoved(); });
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace platform::win32

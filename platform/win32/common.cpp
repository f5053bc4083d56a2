// What the Win32 back end's files share: text conversion, fonts, the windows' lookup, and the
// message loop's own keys.
#include "platform/win32/native.h"

#include <map>
#include <tuple>

namespace platform::win32 {
namespace {

constexpr wchar_t nativeProperty[] = L"GameCollection.Native";

} // namespace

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

std::string windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(),
                                                        static_cast<int>(text.size()))));
    return narrow(text);
}

std::string systemMessage(DWORD error)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    if (!text.empty() && text.back() == L'.')
        text.pop_back();
    if (text.empty())
        return "System error " + std::to_string(error);
    return narrow(text);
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

void attachNative(HWND window, Control::Native& native)
{
    SetPropW(window, nativeProperty, &native);
}

void detachNative(HWND window)
{
    RemovePropW(window, nativeProperty);
}

Control::Native* nativeOf(HWND window)
{
    return window ? static_cast<Control::Native*>(GetPropW(window, nativeProperty)) : nullptr;
}

Form* formOf(HWND window)
{
    if (!window)
        return nullptr;
    Control::Native* native = nativeOf(GetAncestor(window, GA_ROOT));
    return native && native->kind == ControlKind::Form && native->owner
               ? static_cast<Form*>(native->owner)
               : nullptr;
}

void dispatchMessage(MSG& message)
{
    // Tab and Shift+Tab walk the tab stops of the form, in the order the controls were made.
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB
        && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0) {
        if (Form* form = formOf(message.hwnd)) {
            moveFocus(*form, GetKeyState(VK_SHIFT) >= 0);
            return;
        }
    }
    if (message.message == WM_MOUSEMOVE || message.message == WM_NCMOUSEMOVE)
        pointerMovedOver(message.hwnd);
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace platform::win32

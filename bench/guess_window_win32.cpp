// The yardstick of the platform layer's own cost on Windows: Тайномер's first window made
// with the Win32 API directly, no layer between, with the same controls, fonts, menu bar,
// manifest and picture.
#include <windows.h>

#include <commctrl.h>

#include "guess/texts.h"
#include "platform/failure.h"
#include "platform/picture.h"

#include <string>
#include <vector>

namespace {

std::wstring wide(const char* utf8)
{
    std::wstring text(std::char_traits<char>::length(utf8) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), static_cast<int>(text.size())) - 1));
    return text;
}

HFONT font(const wchar_t* family, int pixelHeight, bool bold)
{
    return CreateFontW(-pixelHeight, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH, family);
}

// The picture as a DIB: bottom-up rows of BGR pixels, each padded to four bytes.
struct Dib {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bits;
};
Dib picture;

LRESULT CALLBACK imageProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT painting;
    const HDC dc = BeginPaint(window, &painting);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(picture.width),
                      static_cast<DWORD>(picture.height), 0, 0, 0,
                      static_cast<UINT>(picture.height), picture.bits.data(), &info, DIB_RGB_COLORS);
    EndPaint(window, &painting);
    return 0;
}

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void loadPicture()
{
    try {
        const platform::Picture decoded = platform::loadPicture(guess::texts::PictureFile, 248, 190);
        const std::size_t stride = (static_cast<std::size_t>(decoded.width) * 3 + 3) & ~std::size_t(3);
        picture = {decoded.width, decoded.height, std::vector<unsigned char>(stride * decoded.height)};
        for (int y = 0; y < decoded.height; ++y)
            for (int x = 0; x < decoded.width; ++x)
                for (int channel = 0; channel < 3; ++channel)
                    picture.bits[stride * (decoded.height - 1 - y) + x * 3 + channel]
                        = decoded.rgb[(static_cast<std::size_t>(y) * decoded.width + x) * 3 + 2 - channel];
    } catch (const platform::Failure&) {
    }
}

class Maker {
public:
    explicit Maker(HINSTANCE instance) : instance_(instance) {}

    HWND make(HWND parent, const wchar_t* windowClass, const char* text, DWORD style,
              DWORD extendedStyle, RECT bounds, HFONT shownIn)
    {
        const HWND made = CreateWindowExW(extendedStyle, windowClass, wide(text).c_str(),
                                          WS_CHILD | WS_CLIPSIBLINGS | style, bounds.left,
                                          bounds.top, bounds.right, bounds.bottom, parent, nullptr,
                                          instance_, nullptr);
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(shownIn), FALSE);
        SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return made;
    }
    // A label at its caption's size, measured in one memory DC.
    HWND label(HWND parent, const char* caption, int left, int top, HFONT shownIn)
    {
        static const HDC dc = CreateCompatibleDC(nullptr);
        const std::wstring text = wide(caption);
        SelectObject(dc, shownIn);
        SIZE extent{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        return make(parent, L"STATIC", caption, WS_VISIBLE | SS_NOTIFY | SS_NOPREFIX, 0,
                    {left, top, extent.cx, metrics.tmHeight}, shownIn);
    }

private:
    HINSTANCE instance_;
};

HMENU menuBar()
{
    namespace texts = guess::texts;
    const HMENU newGame = CreatePopupMenu();
    AppendMenuW(newGame, MF_STRING, 2, wide(texts::MenuVsComputer).c_str());
    AppendMenuW(newGame, MF_STRING, 3, wide(texts::MenuVsHuman).c_str());
    const HMENU game = CreatePopupMenu();
    AppendMenuW(game, MF_POPUP, reinterpret_cast<UINT_PTR>(newGame), wide(texts::MenuNewGame).c_str());
    AppendMenuW(game, MF_STRING, 1, wide(texts::MenuExit).c_str());
    const HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, 5, wide(texts::MenuAbout).c_str());
    AppendMenuW(help, MF_STRING, 6, wide(texts::MenuAuthor).c_str());
    const HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(game), wide(texts::MenuGame).c_str());
    AppendMenuW(bar, MF_STRING | MF_GRAYED, 4, wide(texts::MenuAcceptGuess).c_str());
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), wide(texts::MenuHelp).c_str());
    return bar;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    namespace texts = guess::texts;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSW formClass{};
    formClass.lpfnWndProc = formProcedure;
    formClass.hInstance = instance;
    formClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    formClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    formClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    formClass.lpszClassName = L"GuessWindow";
    RegisterClassW(&formClass);
    WNDCLASSW imageClass{};
    imageClass.lpfnWndProc = imageProcedure;
    imageClass.hInstance = instance;
    imageClass.lpszClassName = L"GuessImage";
    RegisterClassW(&imageClass);

    // The client area of 248 × 215, of which the native bar takes the top 25.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD extendedStyle = WS_EX_TOOLWINDOW | WS_EX_APPWINDOW;
    const HWND form = CreateWindowExW(extendedStyle, formClass.lpszClassName,
                                      wide(texts::ApplicationTitle).c_str(), style, CW_USEDEFAULT,
                                      CW_USEDEFAULT, 248, 215, nullptr, menuBar(), instance, nullptr);
    const HFONT regular = font(L"Tahoma", 11, false);
    const HFONT bold = font(L"Tahoma", 11, true);
    SendMessageW(form, WM_SETFONT, reinterpret_cast<WPARAM>(regular), FALSE);

    Maker maker(instance);
    loadPicture();
    maker.make(form, L"GuessImage", "", WS_VISIBLE, 0, {0, 0, 248, 190}, regular);
    const HWND interval = maker.make(form, L"BUTTON", texts::IntervalBox, BS_GROUPBOX | WS_CLIPCHILDREN,
                                     0, {8, 15, 209, 73}, bold);
    maker.label(interval, texts::From, 16, 32, bold);
    maker.label(interval, texts::To, 103, 32, bold);
    maker.make(interval, L"EDIT", texts::DefaultFrom, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
               WS_EX_CLIENTEDGE, {36, 29, 61, 21}, bold);
    maker.make(interval, L"EDIT", texts::DefaultTo, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
               WS_EX_CLIENTEDGE, {125, 29, 61, 21}, bold);
    maker.make(form, L"BUTTON", texts::SetInterval, WS_TABSTOP | BS_PUSHBUTTON, 0, {24, 71, 170, 25},
               regular);
    const HWND players = maker.make(form, L"BUTTON", "", BS_GROUPBOX | WS_CLIPCHILDREN, 0,
                                    {8, 94, 237, 88}, bold);
    for (const int top : {16, 48}) {
        maker.label(players, "", 16, top, bold);
        maker.label(players, "", 172, top, bold);
    }
    for (const int top : {13, 45})
        maker.make(players, L"EDIT", texts::StartGuess, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                   WS_EX_CLIENTEDGE, {105, top, 61, 21}, bold);
    const HWND cross = maker.make(form, L"BUTTON", "", BS_GROUPBOX, 0, {251, 107, 30, 65}, regular);
    maker.make(cross, L"STATIC", texts::Cross, SS_NOPREFIX, 0, {3, -1, 31, 55},
               font(L"Cordia New", 48, false));

    // Fitted to the client area with its bar laid out, and centred in the work area.
    RECT frame{0, 0, 248, 190};
    AdjustWindowRectEx(&frame, style, TRUE, extendedStyle);
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(form, nullptr, work.left + (work.right - work.left - width) / 2,
                 work.top + (work.bottom - work.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(form, showCommand);
    SetForegroundWindow(form);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

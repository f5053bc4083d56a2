// The yardsticks of the Windows start-up benchmark: a bare Win32 window of the games' size
// with a menu bar; built with WITH_LABEL, the same with one label, for a program that also
// carries the games' manifest, so that it loads the common controls as they do.
#include <windows.h>

namespace {

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"BareWindow";
    RegisterClassW(&windowClass);

    HMENU game = CreatePopupMenu();
    AppendMenuW(game, MF_STRING, 1, L"Выход");
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(game), L"Игра");

    // The games' client area of 248 × 215, of which the bar takes 25.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT frame{0, 0, 248, 190};
    AdjustWindowRectEx(&frame, style, TRUE, 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", style, CW_USEDEFAULT,
                                  CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, bar, instance, nullptr);
#ifdef WITH_LABEL
    CreateWindowExW(0, L"STATIC", L"Zazavado", WS_CHILD | WS_VISIBLE, 87, 15, 74, 25, window,
                    nullptr, instance, nullptr);
#endif
    ShowWindow(window, showCommand);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}

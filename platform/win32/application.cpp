// The application object on Win32: common controls, the icon, and the message loop.
#include "platform/win32/native.h"

#include "platform/icon_pixels.h"

#include <commctrl.h>

#include <algorithm>

namespace platform {
namespace win32 {
namespace {

// Builds a top-down 32-bit ARGB icon of size by size pixels, scaling the application's pixels by
// nearest neighbour. For example, with a 64-pixel-wide source and a size of 16, x = 3 reads source
// column 3 * 64 / 16 = 12.
HICON iconFromPixels(int size)
{
    const IconPixels pixels = applicationIconPixels();
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = size;
    // A negative height puts row 0 at the top, so out[y * size + x] runs in the same row order as
    // pixels.argb.
    header.bV5Height = -size;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    const HDC screen = GetDC(nullptr);
    const HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                            DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!colour)
        return nullptr;
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out[y * size + x] = pixels.argb[(y * pixels.height / size) * pixels.width
                                            + x * pixels.width / size];
    // ICONINFO needs a mask bitmap; with a 32-bit colour bitmap that has alpha, the alpha channel
    // gives the transparency.
    const HBITMAP mask = CreateBitmap(size, size, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, colour};
    const HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect keeps its own copies of the bitmaps, so both are freed whether or not it
    // made the icon.
    DeleteObject(mask);
    DeleteObject(colour);
    return icon;
}

HICON loadIcon(bool small)
{
    const int size = GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON);
    // The program's resource when it carries one; tests carry none and draw it from the pixels.
    if (const auto icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                        MAKEINTRESOURCEW(1), IMAGE_ICON, size,
                                                        size, LR_DEFAULTCOLOR)))
        return icon;
    return iconFromPixels(size);
}

} // namespace

HICON applicationIcon(bool small)
{
    // Each size is loaded once, on the first call, and kept for the rest of the program.
    static const HICON big = loadIcon(false);
    static const HICON little = loadIcon(true);
    return small ? little : big;
}

} // namespace win32

namespace backend {
namespace {

class Application : public NativeApplication {
public:
    Application()
    {
        // The forms use only buttons, edits and labels; registering no other class keeps
        // start-up short.
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        win32::registerWindowClasses();
    }
};

} // namespace

// The command-line arguments are not used on Win32.
std::unique_ptr<NativeApplication> startApplication(int&, char*[])
{
    return std::make_unique<Application>();
}

int runLoop()
{
    MSG message;
    for (;;) {
        // GetMessageW returns 0 for WM_QUIT, whose wParam is quitLoop's exit code, and -1 on
        // failure, which ends the loop with 1.
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0)
            return static_cast<int>(message.wParam);
        if (got == -1)
            return 1;
        win32::dispatchMessage(message);
    }
}

void quitLoop()
{
    PostQuitMessage(0);
}

} // namespace backend
} // namespace platform

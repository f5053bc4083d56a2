// What the Win32 back end tells of the screen: its pixels per inch, and the size of a caption.
#include "platform/win32/native.h"

namespace platform::backend {

int screenPixelsPerInch()
{
    // The real one: the programs declare that they scale their windows themselves.
    const HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return pixelsPerInch;
}

Size measureCaption(const Font& font, const std::string& caption)
{
    // One memory DC, like the screen, serves every measuring; a window's own DC costs more.
    static const HDC dc = CreateCompatibleDC(nullptr);
    const std::wstring text = win32::widen(caption);
    const HGDIOBJ previous = SelectObject(dc, win32::fontHandle(font));
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    return {extent.cx, metrics.tmHeight};
}

} // namespace platform::backend

// The native window of an image on Win32: a window of our own that paints a DIB.
#include "platform/win32/native.h"

namespace platform {
namespace win32 {
namespace {

// A window of the image class that turns each picture into a 24-bit DIB and paints it at the
// top-left, with the form's colour over the rest.
class ImageWindow : public ChildOf<backend::NativeImage> {
public:
    ImageWindow(backend::NativeWindow& parent, const Rect& bounds, backend::WindowEvents& events)
        : ChildOf(parent, events, ROLE_SYSTEM_GRAPHIC)
    {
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
        // Erasing is left undone, since paint covers the whole client area itself.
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

std::unique_ptr<NativeImage> createImage(NativeWindow& parent, const Rect& bounds,
                                         WindowEvents& events)
{
    return std::make_unique<ImageWindow>(parent, bounds, events);
}

} // namespace backend
} // namespace platform

// Images: a decoded picture, shown from the top-left corner.
#include "platform/controls.h"

#include "platform/backend.h"

namespace platform {

Image::Image(Control& parent, std::string name, const Rect& bounds)
    : Control(parent, std::move(name), bounds)
{
    attach(backend::createImage(backend::nativeOf(parent), shownBounds(), *this));
}

void Image::setPicture(const Picture& picture)
{
    nativeAs<backend::NativeImage>().showPicture(picture);
    // Recorded only after the native image shows the picture, so if showPicture throws, the old
    // size stays.
    pictureSize_ = {picture.width, picture.height};
}

void Image::loadPicture(const std::string& fileName)
{
    // The area is asked of the native image in device pixels, so the picture is loaded to fit the
    // control as it shows on the screen.
    const Size area = nativeAs<backend::NativeImage>().devicePixels();
    setPicture(platform::loadPicture(fileName, area.width, area.height));
}

} // namespace platform

// The system's text height, measured by the back end in the font that forms were laid out with.
#include "platform/scale.h"

#include "platform/backend.h"

namespace platform {

int systemTextHeight()
{
    // Points to pixels as the system converts a font's size, rounded to the nearest pixel.
    constexpr int points = 8;
    const int pixelsPerInch = backend::screenPixelsPerInch();
    const Font font{"Tahoma", (points * pixelsPerInch + 36) / 72};
    return backend::measureCaption(font, "").height;
}

Scale systemScale()
{
    return Scale(systemTextHeight());
}

} // namespace platform

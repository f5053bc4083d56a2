// The system's text height, measured by the back end in the font that forms were laid out with.
#include "platform/scale.h"

#include "platform/backend.h"

namespace platform {

int systemTextHeight()
{
    // At 96 the forms show as they were laid out, whatever font stands in for Tahoma where it
    // is missing; a Qt screen is told at 96 at every scale.
    const int pixelsPerInch = backend::screenPixelsPerInch();
    if (pixelsPerInch == 96)
        return storedTextHeight;
    // Points to pixels as the system converts a font's size, rounded to the nearest pixel.
    constexpr int points = 8;
    const Font font{"Tahoma", (points * pixelsPerInch + 36) / 72};
    const int height = backend::measureCaption(font, "").height;
    return height > 0 ? height : storedTextHeight;
}

Scale systemScale()
{
    return Scale(systemTextHeight());
}

} // namespace platform

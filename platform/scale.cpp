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
    const Font font{"Tahoma", pixelsOfPoints(8, pixelsPerInch)};
    const int height = backend::measureCaption(font, "").height;
    return height > 0 ? height : storedTextHeight;
}

Scale systemScale()
{
    return Scale(systemTextHeight());
}

} // namespace platform

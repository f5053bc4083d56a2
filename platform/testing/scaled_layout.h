// Checks of a form shown at the screen's scale, shared by the form tests of every program.
#pragma once

#include "platform/scale.h"
#include "platform/testing/driver.h"

namespace platform::testing {

// The scale that the test's screen is set to, from SCALE_UNDER_TEST: the system's text height,
// then the device pixels per pixel of a toolkit that scales windows itself ("19", "13 1.5").
// 13 and 1 without it.
struct ScreenScale {
    int textHeight = storedTextHeight;
    double devicePixelRatio = 1;
    double ratio() const { return double(textHeight) / storedTextHeight; }
};
ScreenScale screenScaleUnderTest();

// Whether each edge of `shown` lies within a pixel of `stored`'s times the ratio.
bool nearScaled(const Rect& shown, const Rect& stored, double ratio);

// The form took the screen's scale; its client area and every control lie where the stored
// layout times the ratio puts them, within a pixel, in fonts of the ratio's height; a label
// sized to its caption shows it whole.
void checkShownAtScale(const Driver& driver);

} // namespace platform::testing

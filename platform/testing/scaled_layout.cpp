// Checks of a form shown at the screen's scale.
#include "platform/testing/scaled_layout.h"

#include "platform/testing/printing.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace platform::testing {
namespace {

// True when shown lies at most one pixel from stored times the ratio; for example, stored 20 at
// ratio 1.5 gives 30, so 29 to 31 pass.
bool withinAPixel(int shown, int stored, double ratio)
{
    return std::abs(shown - stored * ratio) <= 1.0;
}

} // namespace

// SCALE_UNDER_TEST holds the text height and then the device pixel ratio, separated by white
// space, as "19 1.5"; with the variable unset, ScreenScale's own defaults stand.
ScreenScale screenScaleUnderTest()
{
    ScreenScale scale;
    if (const char* given = std::getenv("SCALE_UNDER_TEST"))
        std::istringstream(given) >> scale.textHeight >> scale.devicePixelRatio;
    return scale;
}

// Compares the four edges rather than width and height, as Scale::shown places rectangles by their
// edges, so each edge gets its own one-pixel margin.
bool nearScaled(const Rect& shown, const Rect& stored, double ratio)
{
    return withinAPixel(shown.left, stored.left, ratio)
           && withinAPixel(shown.top, stored.top, ratio)
           && withinAPixel(shown.left + shown.width, stored.left + stored.width, ratio)
           && withinAPixel(shown.top + shown.height, stored.top + stored.height, ratio);
}

void checkShownAtScale(const Driver& driver)
{
    const Form& form = driver.form();
    const ScreenScale expected = screenScaleUnderTest();
    // REQUIRE ends the test here: at any other text height every later comparison would fail too.
    REQUIRE(form.scale().textHeight() == expected.textHeight);
    CHECK(driver.devicePixelRatio() == doctest::Approx(expected.devicePixelRatio));
    const double ratio = expected.ratio();
    CHECK(nearScaled(driver.shownBounds(form), form.bounds(), ratio));
    for (Component* component : form.components()) {
        const auto* control = dynamic_cast<const Control*>(component);
        // The menu bar's entries are the system's own, laid out by it.
        if (!control || dynamic_cast<const MenuBar*>(control))
            continue;
        const Rect shown = driver.shownBounds(*control);
        const Rect stored = control->bounds();
        CAPTURE(control->name());
        CAPTURE(shown);
        CAPTURE(stored);
        const auto* label = dynamic_cast<const Label*>(control);
        // A label sized to its caption takes its size from the caption in the shown font, so only
        // its position must follow the ratio, and its size need only hold the caption.
        if (label && label->sizing() == Sizing::ToCaption) {
            CHECK(withinAPixel(shown.left, stored.left, ratio));
            CHECK(withinAPixel(shown.top, stored.top, ratio));
            const Size caption = driver.shownCaptionSize(*label);
            CHECK(shown.width >= caption.width);
            CHECK(shown.height >= caption.height);
        } else {
            // Every other control must keep all four of its edges within a pixel of the stored
            // ones scaled.
            CHECK(nearScaled(shown, stored, ratio));
        }
        // An image has no font.
        if (!dynamic_cast<const Image*>(control))
            CHECK(withinAPixel(driver.shownFontHeight(*control), control->font().pixelHeight,
                               ratio));
    }
}

} // namespace platform::testing

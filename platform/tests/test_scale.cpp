// A form's scale: the system font's size in pixels, and lengths, rectangles and fonts of the
// stored layout on the screen.
#include "platform/scale.h"
#include "platform/testing/printing.h"

#include <doctest/doctest.h>

#include <cmath>
#include <cstdlib>

using platform::Font;
using platform::Rect;
using platform::Scale;
using platform::Size;

TEST_CASE("8 points in pixels, rounded to the nearest, at the screens' pixels per inch")
{
    struct Row {
        int pixelsPerInch;
        int pixels;
    };
    // Half a pixel and more goes up: 18.67 at 168 is 19, not 18.
    const Row rows[] = {{96, 11},  {120, 13}, {144, 16}, {168, 19},
                        {192, 21}, {240, 27}, {288, 32}};
    for (const Row& row : rows) {
        CAPTURE(row.pixelsPerInch);
        // 8 points are 8 × ppi / 72 pixels: 96 gives 10.67, so 11; 120 gives 13.33, so 13.
        CHECK(platform::pixelsOfPoints(8, row.pixelsPerInch) == row.pixels);
    }
}

TEST_CASE("the forms' client areas at the text heights of 96, 120, 144 and 192 pixels per inch")
{
    struct Row {
        int textHeight;
        double ratio;
        Size guess, puzzle, menu;
    };
    const Row rows[] = {
        {13, 1.0, {248, 215}, {206, 234}, {274, 228}},
        {16, 1.2308, {305, 265}, {254, 288}, {337, 281}},
        {19, 1.4615, {362, 314}, {301, 342}, {400, 333}},
        {25, 1.9231, {477, 413}, {396, 450}, {527, 438}},
    };
    for (const Row& row : rows) {
        CAPTURE(row.textHeight);
        // The ratio is the text height over the stored 13: 16 / 13 = 1.2308.
        const Scale scale(row.textHeight);
        CHECK(scale.ratio() == doctest::Approx(row.ratio).epsilon(0.0001));
        // At 1.2308, 248 becomes 305.2, so 305, and 215 becomes 264.6, so 265.
        CHECK(scale.shown(Size{248, 215}) == row.guess);
        CHECK(scale.shown(Size{206, 234}) == row.puzzle);
        CHECK(scale.shown(Size{274, 228}) == row.menu);
    }
}

TEST_CASE("the stored text height leaves everything as it is")
{
    // A default Scale has the stored text height 13, ratio 1.
    const Scale stored;
    CHECK(stored.textHeight() == 13);
    CHECK(stored.shown(Rect{3, -1, 31, 55}) == Rect{3, -1, 31, 55});
    CHECK(stored.shown(Font{"Cordia New", 48}) == Font{"Cordia New", 48});
    CHECK(stored.stored(85) == 85);
}

TEST_CASE("rectangles that meet in the stored layout meet on the screen, near the ratio")
{
    for (const int textHeight : {14, 16, 17, 19, 21, 25, 26}) {
        CAPTURE(textHeight);
        const Scale scale(textHeight);
        for (int left = -60; left <= 300; ++left) {
            CAPTURE(left);
            const Rect first = scale.shown(Rect{left, left, 50, 50});
            const Rect next = scale.shown(Rect{left + 50, left + 50, 50, 50});
            // Shared edges must coincide, so a scaled width may differ from 50 × ratio by up to
            // one pixel while the left edge stays within half a pixel.
            CHECK(first.left + first.width == next.left);
            CHECK(first.top + first.height == next.top);
            CHECK(std::abs(first.width - 50 * scale.ratio()) <= 1.0);
            CHECK(std::abs(first.left - left * scale.ratio()) <= 0.5);
        }
    }
}

TEST_CASE("lengths round to the nearest pixel, halves away from zero, and come back")
{
    const Scale scale(26);
    // At 26 / 13 = 2, −1 becomes −2; stored(3) is 1.5, which rounds away from zero to 2, and
    // stored(−3) to −2.
    CHECK(scale.shown(-1) == -2);
    CHECK(scale.stored(3) == 2);
    CHECK(scale.stored(-3) == -2);
    const Scale wider(16);
    // 11 × 16 / 13 = 13.54 rounds to 14; a font keeps its family and boldness and scales only its
    // pixel height.
    CHECK(wider.shown(11) == 14);
    CHECK(wider.shown(-1) == -1);
    CHECK(wider.shown(Font{"Tahoma", 11, true}) == Font{"Tahoma", 14, true});
    // At this ratio above 1, every stored length from −100 to 500 comes back unchanged after
    // showing and storing again.
    for (int length = -100; length <= 500; ++length)
        CHECK(wider.stored(wider.shown(length)) == length);
}

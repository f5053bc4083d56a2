// A form's scale: its layout is stored in pixels at 96 pixels per inch with a text height of
// 13 pixels, and shown multiplied by the ratio of the system's text height to that one.
#pragma once

#include "platform/values.h"

namespace platform {

// The text height that every form was laid out with.
inline constexpr int storedTextHeight = 13;

// The ratio is kept as the two whole numbers it is made of, so that every length comes out
// the same however it is reached; 13 to 13 leaves every length as it is.
class Scale {
public:
    constexpr Scale() = default;
    // A height of 1 or more.
    explicit constexpr Scale(int textHeight) : textHeight_(textHeight) {}

    constexpr int textHeight() const { return textHeight_; }
    constexpr double ratio() const { return double(textHeight_) / storedTextHeight; }

    // A stored length on the screen, rounded to the nearest pixel, halves away from zero.
    constexpr int shown(int length) const
    {
        return divideRounded(length, textHeight_, storedTextHeight);
    }
    // A length on the screen in the stored scale.
    constexpr int stored(int length) const
    {
        return divideRounded(length, storedTextHeight, textHeight_);
    }

    constexpr Size shown(Size size) const { return {shown(size.width), shown(size.height)}; }
    // By its edges, so that rectangles that meet in the stored layout meet on the screen too.
    constexpr Rect shown(const Rect& rect) const
    {
        const int left = shown(rect.left);
        const int top = shown(rect.top);
        return {left, top, shown(rect.left + rect.width) - left,
                shown(rect.top + rect.height) - top};
    }
    // Not constexpr: a font holds a std::string, which not every standard library can make
    // in a constant expression.
    Font shown(Font font) const
    {
        font.pixelHeight = shown(font.pixelHeight);
        return font;
    }

    constexpr bool operator==(const Scale&) const = default;

private:
    // `length` times `multiplier` over `divisor`, without overflow on the way.
    static constexpr int divideRounded(int length, int multiplier, int divisor)
    {
        const long long dividend = static_cast<long long>(length) * multiplier;
        return static_cast<int>(dividend >= 0 ? (dividend + divisor / 2) / divisor
                                              : -((-dividend + divisor / 2) / divisor));
    }

    int textHeight_ = storedTextHeight;
};

// A font's size in points as pixels at the screen's pixels per inch, rounded to the nearest
// pixel as the system converts it.
constexpr int pixelsOfPoints(int points, int pixelsPerInch)
{
    return (points * pixelsPerInch + 36) / 72;
}

// The system's text height is the height of a line of Tahoma at 8 points on the screen, as
// the font's metrics give it: its ascent and descent, each rounded to whole pixels, in the
// back end's pixels. It is 13 at 96 pixels per inch. A form takes the scale once, when it is
// made.
int systemTextHeight();
Scale systemScale();

} // namespace platform

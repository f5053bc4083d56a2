// The small value types of the platform layer: positions, sizes, colours, fonts, frames, what
// screen readers are told, and keys.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// Left and top are relative to the parent's client area.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    Point topLeft() const { return {left, top}; }
    Size size() const { return {width, height}; }
    bool operator==(const Rect&) const = default;
};

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Colour&) const = default;
};

inline constexpr Colour clRed{255, 0, 0};
inline constexpr Colour clGreen{0, 128, 0};
inline constexpr Colour clLime{0, 255, 0};

// A font as a form asks for it. Where the family is not installed, the back end puts a
// stand-in of like metrics in its place.
struct Font {
    std::string family;
    int pixelHeight = 11;
    bool bold = false;
    bool operator==(const Font&) const = default;
};

enum class FrameStyle {
    // A small title bar that holds only the close box.
    ToolWindow,
    // A dialog frame with only the close box.
    Dialog,
};

// What a screen reader is told of a window beyond what it shows, as the layer derives it.
struct Accessibility {
    // The name it is spoken by; empty for the caption the window shows.
    std::string name;
    // Spoken after the name, as when the window takes the focus.
    std::string description;
    // False for a window beyond its form's client area that the keyboard cannot reach:
    // nobody sees it, so no screen reader offers it.
    bool offered = true;
    // A caption that a screen reader's default action clicks.
    bool clickable = false;
    // The caption the keyboard reached: screen readers take it for the focus, which its form
    // keeps for it.
    bool reached = false;
    bool operator==(const Accessibility&) const = default;
};

// The keys that the layer's rules know: a native window hands those its control takes to the
// layer instead of handling them itself, and a test driver presses them.
enum class Key { Enter, Space, Tab, BackTab, Left, Right, Up, Down };

// Some of those keys: one bit for each, in the order of the enumeration.
class KeySet {
public:
    constexpr KeySet() = default;
    constexpr KeySet(std::initializer_list<Key> keys)
    {
        for (const Key key : keys)
            bits_ |= bit(key);
    }

    constexpr bool contains(Key key) const { return (bits_ & bit(key)) != 0; }
    constexpr unsigned bits() const { return bits_; }

private:
    static constexpr unsigned bit(Key key) { return 1u << static_cast<unsigned>(key); }

    unsigned bits_ = 0;
};

// The modifier keys held with a key press. The logo key is Windows' own, Linux's Super, a
// Mac's Command.
struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool logo = false;
};

} // namespace platform

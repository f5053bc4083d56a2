// The pixels of the application icon that the three programs share, as XPM rows, and their
// reading into ARGB values; no toolkit needed, so that build tools and every back end use them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

namespace platform {

// Tiles in a frame, one cell empty.
inline const char* const applicationIconXpm[] = {
    "32 32 4 1",
    "l c #00FF00",
    "r c #FF0000",
    "w c #FFFFFF",
    "g c #E0E0E0",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
    "rllllllllllllllllllllllllllllllr",
    "rlwwwwwwlwwwwwwlwwwwwwlwwwwwwllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rlwgrrgglwggggglwggggglwgggggllr",
    "rlwgrrgglwggggglwggggglwgggggllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rllllllllllllllllllllllllllllllr",
    "rlwwwwwwlwwwwwwlwwwwwwlwwwwwwllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rlwggggglwgrrgglwggggglwgggggllr",
    "rlwggggglwgrrgglwggggglwgggggllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rllllllllllllllllllllllllllllllr",
    "rlwwwwwwlwwwwwwlwwwwwwlwwwwwwllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rlwggggglwggggglwgrrgglwgggggllr",
    "rlwggggglwggggglwgrrgglwgggggllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rlwggggglwggggglwggggglwgggggllr",
    "rllllllllllllllllllllllllllllllr",
    "rlwwwwwwlwwwwwwlwwwwwwlllllllllr",
    "rlwggggglwggggglwggggglllllllllr",
    "rlwggggglwggggglwggggglllllllllr",
    "rlwggggglwggggglwggggglllllllllr",
    "rlwggggglwggggglwggggglllllllllr",
    "rlwggggglwggggglwggggglllllllllr",
    "rllllllllllllllllllllllllllllllr",
    "rllllllllllllllllllllllllllllllr",
    "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr",
};

struct IconPixels {
    int width = 0;
    int height = 0;
    // Rows from the top, 0xAARRGGBB each.
    std::vector<std::uint32_t> argb;
};

// Reads XPM rows of one character per pixel and "#RRGGBB" or "None" colours.
inline IconPixels readXpm(const char* const* rows)
{
    IconPixels pixels;
    int colours = 0;
    int perPixel = 0;
    std::sscanf(rows[0], "%d %d %d %d", &pixels.width, &pixels.height, &colours, &perPixel);
    std::map<char, std::uint32_t> palette;
    for (int i = 1; i <= colours; ++i) {
        const char* entry = rows[i];
        const char* value = std::strstr(entry + 1, " c ");
        unsigned rgb = 0;
        if (value && std::sscanf(value + 3, " #%6x", &rgb) == 1)
            palette[entry[0]] = 0xFF000000u | rgb;
        else
            palette[entry[0]] = 0;
    }
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            pixels.argb.push_back(palette[rows[1 + colours + y][x]]);
    return pixels;
}

inline IconPixels applicationIconPixels()
{
    return readXpm(applicationIconXpm);
}

} // namespace platform

// The pixels of the application icon that the three programs share, as XPM rows, their
// reading into ARGB values and their writing as SVG; no toolkit needed, so that build tools
// and every back end use them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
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

// The pixels as squares that scale to any size: each row's runs of one colour as one
// rectangle, a transparent pixel as none.
inline std::string svgOf(const IconPixels& pixels)
{
    char text[160];
    std::snprintf(text, sizeof text,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                  "viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\">\n",
                  pixels.width, pixels.height, pixels.width, pixels.height);
    std::string svg = text;
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* row = pixels.argb.data() + y * pixels.width;
        for (int x = 0; x < pixels.width;) {
            int end = x + 1;
            while (end < pixels.width && row[end] == row[x])
                ++end;
            if (row[x] >> 24) {
                std::snprintf(text, sizeof text,
                              "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" "
                              "fill=\"#%06x\"/>\n",
                              x, y, end - x, static_cast<unsigned>(row[x] & 0xFFFFFFu));
                svg += text;
            }
            x = end;
        }
    }
    return svg + "</svg>\n";
}

} // namespace platform

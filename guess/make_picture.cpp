// Build and test tool: paints the game's background picture, digits on a plain field, as a
// JPEG file. A larger size extends the plain field; "progressive" writes a progressive JPEG.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

struct Colour {
    unsigned char red, green, blue;
};

constexpr Colour field{236, 233, 216};
constexpr std::array<Colour, 3> inks{{{196, 60, 48}, {52, 92, 170}, {60, 140, 70}}};

// Digits 0 to 9 on a grid of 3 x 5 cells, one row of bits per line, top line first.
constexpr std::array<std::array<int, 5>, 10> digitShapes{{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

struct PlacedDigit {
    int digit, left, top, cell;
};

// A scatter of digits over 992 x 760, fixed so that every build paints the same picture. The
// first ones fill the 248 x 190 corner that a window shows at the stored scale; the next fill
// what a larger window shows of the rest of 496 x 380, up to twice the size; the last the rest
// of what it shows up to four times the size.
constexpr std::array<PlacedDigit, 112> placed{{
    {1, 10, 12, 6}, {7, 70, 40, 8}, {3, 150, 14, 5}, {9, 200, 60, 7}, {5, 24, 96, 9},
    {0, 104, 110, 6}, {4, 180, 130, 8}, {8, 60, 150, 5}, {2, 130, 62, 4}, {6, 222, 8, 4},
    {1, 6, 150, 4}, {3, 96, 4, 4}, {0, 160, 100, 3}, {5, 216, 160, 4},
    {2, 262, 20, 6}, {8, 318, 52, 8}, {4, 392, 10, 5}, {6, 440, 58, 7}, {0, 274, 118, 4},
    {7, 352, 128, 9}, {3, 420, 150, 6}, {9, 468, 8, 4}, {1, 300, 176, 5}, {5, 462, 118, 4},
    {6, 12, 206, 7}, {2, 70, 228, 5}, {9, 128, 200, 8}, {4, 196, 240, 6}, {0, 36, 300, 8},
    {8, 108, 292, 4}, {3, 150, 316, 7}, {7, 226, 330, 4}, {1, 256, 250, 8}, {5, 318, 226, 6},
    {2, 384, 240, 8}, {0, 452, 214, 5}, {6, 300, 312, 5}, {4, 358, 322, 4}, {8, 410, 302, 7},
    {9, 470, 330, 3},
    {6, 592, 2, 4}, {4, 614, 46, 4}, {8, 534, 84, 6}, {7, 704, 144, 4}, {0, 612, 148, 12},
    {7, 512, 164, 11}, {8, 802, 26, 10}, {1, 880, 28, 11}, {4, 926, 48, 10}, {3, 816, 84, 4},
    {6, 906, 116, 8}, {8, 748, 168, 8}, {3, 558, 222, 5}, {1, 596, 244, 4}, {1, 632, 260, 11},
    {8, 728, 286, 4}, {9, 736, 320, 9}, {8, 780, 204, 10}, {5, 912, 206, 4}, {0, 864, 256, 5},
    {5, 972, 262, 5}, {6, 800, 304, 8}, {2, 916, 306, 8}, {4, 40, 450, 8}, {8, 188, 452, 10},
    {0, 110, 470, 10}, {2, 78, 484, 5}, {7, 216, 534, 7}, {1, 142, 540, 9}, {4, 452, 400, 5},
    {9, 408, 406, 5}, {0, 354, 450, 12}, {9, 268, 474, 10}, {2, 430, 498, 6}, {1, 434, 558, 9},
    {9, 670, 386, 12}, {5, 612, 446, 7}, {5, 716, 458, 8}, {0, 640, 474, 7}, {2, 548, 478, 11},
    {2, 674, 478, 11}, {6, 610, 498, 4}, {9, 508, 512, 11}, {4, 844, 382, 6}, {0, 810, 384, 7},
    {7, 924, 396, 8}, {5, 804, 478, 4}, {2, 936, 492, 9}, {2, 768, 532, 10}, {5, 862, 554, 6},
    {0, 66, 576, 11}, {4, 14, 590, 10}, {1, 128, 614, 6}, {4, 174, 642, 6}, {7, 68, 674, 11},
    {5, 402, 602, 5}, {9, 296, 622, 6}, {3, 334, 654, 10}, {6, 258, 670, 9}, {9, 382, 698, 6},
    {3, 562, 580, 9}, {6, 614, 580, 10}, {4, 498, 644, 5}, {0, 502, 692, 8}, {8, 594, 706, 4},
    {1, 920, 604, 12}, {1, 792, 612, 8}, {9, 836, 612, 6}, {7, 966, 636, 4}, {7, 862, 668, 9},
    {2, 902, 670, 10}, {2, 828, 708, 5},
}};

// Paints one row of the picture; rows are made one at a time, so that any size fits memory.
void paintRow(int y, std::vector<unsigned char>& row)
{
    const int width = static_cast<int>(row.size() / 3);
    for (int x = 0; x < width; ++x)
        std::memcpy(&row[x * 3], &field, 3);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const PlacedDigit& d = placed[i];
        const int line = (y - d.top) / d.cell;
        if (y < d.top || line >= 5)
            continue;
        for (int column = 0; column < 3; ++column) {
            if (!(digitShapes[d.digit][line] & (4 >> column)))
                continue;
            for (int x = d.left + column * d.cell; x < d.left + (column + 1) * d.cell && x < width; ++x)
                std::memcpy(&row[x * 3], &inks[i % inks.size()], 3);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2 && argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: make_picture OUTPUT.jpg [WIDTH HEIGHT [progressive]]\n");
        return EXIT_FAILURE;
    }
    const int width = argc >= 4 ? std::atoi(argv[2]) : 992;
    const int height = argc >= 4 ? std::atoi(argv[3]) : 760;
    const bool progressive = argc == 5 && std::string(argv[4]) == "progressive";
    if (width < 1 || height < 1 || width > JPEG_MAX_DIMENSION || height > JPEG_MAX_DIMENSION) {
        std::fprintf(stderr, "make_picture: size out of range\n");
        return EXIT_FAILURE;
    }

    std::FILE* output = std::fopen(argv[1], "wb");
    if (!output) {
        std::perror(argv[1]);
        return EXIT_FAILURE;
    }
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, output);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        paintRow(static_cast<int>(info.next_scanline), row);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(output) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

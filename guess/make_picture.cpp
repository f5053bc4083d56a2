// Build tool: paints the game's background picture, digits on a plain field, as a JPEG file.
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

namespace {

constexpr int width = 248;
constexpr int height = 190;

// Digits 0 to 9 on a grid of 3 x 5 cells, one row of bits per line, top line first.
constexpr std::array<std::array<int, 5>, 10> digitShapes{{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

struct Colour {
    unsigned char red, green, blue;
};

void paintDigit(std::vector<unsigned char>& pixels, int digit, int left, int top, int cell,
                Colour colour)
{
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column) {
            if (!(digitShapes[digit][row] & (4 >> column)))
                continue;
            for (int y = top + row * cell; y < top + (row + 1) * cell && y < height; ++y)
                for (int x = left + column * cell; x < left + (column + 1) * cell && x < width; ++x) {
                    unsigned char* pixel = &pixels[(y * width + x) * 3];
                    pixel[0] = colour.red;
                    pixel[1] = colour.green;
                    pixel[2] = colour.blue;
                }
        }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_picture OUTPUT.jpg\n");
        return EXIT_FAILURE;
    }
    std::vector<unsigned char> pixels(width * height * 3);
    for (int i = 0; i < width * height; ++i) {
        pixels[i * 3] = 236;
        pixels[i * 3 + 1] = 233;
        pixels[i * 3 + 2] = 216;
    }
    // A scatter of digits in two sizes, fixed so that every build paints the same picture.
    constexpr std::array<std::array<int, 4>, 14> placed{{
        {1, 10, 12, 6}, {7, 70, 40, 8}, {3, 150, 14, 5}, {9, 200, 60, 7}, {5, 24, 96, 9},
        {0, 104, 110, 6}, {4, 180, 130, 8}, {8, 60, 150, 5}, {2, 130, 62, 4}, {6, 222, 8, 4},
        {1, 6, 150, 4}, {3, 96, 4, 4}, {0, 160, 100, 3}, {5, 216, 160, 4},
    }};
    const std::array<Colour, 3> colours{{{196, 60, 48}, {52, 92, 170}, {60, 140, 70}}};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto [digit, left, top, cell] = placed[i];
        paintDigit(pixels, digit, left, top, cell, colours[i % colours.size()]);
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
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = &pixels[info.next_scanline * width * 3];
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(output) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

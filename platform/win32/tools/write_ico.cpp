// Build tool, run on the build machine: writes the application icon as a Windows .ico file
// with 16, 32, 48 and 64 pixel images of 32-bit colour.
#include "platform/icon_pixels.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Writes the low byte first, since the .ico format stores its numbers little-endian; 0x0140
// becomes the bytes 0x40, 0x01.
void put16(std::vector<unsigned char>& out, unsigned value)
{
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}

void put32(std::vector<unsigned char>& out, unsigned value)
{
    // The low half goes first, so a 32-bit value also comes out little-endian across its four
    // bytes.
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// One image of the file: a BITMAPINFOHEADER, the colours bottom-up in BGRA, and an AND mask
// that masks nothing, since the alpha channel does.
std::vector<unsigned char> iconImage(const platform::IconPixels& pixels, int size)
{
    std::vector<unsigned char> out;
    // The header is 40 bytes long. The height is twice the size because this header counts the
    // colour rows and the mask rows together.
    put32(out, 40);
    put32(out, size);
    put32(out, size * 2);
    put16(out, 1);
    // One plane at 32 bits per pixel. The six zero fields that follow leave the colours
    // uncompressed and the remaining header fields unset.
    put16(out, 32);
    for (int i = 0; i < 6; ++i)
        put32(out, 0);
    // Rows are written from the bottom row of the image upward, as bitmaps store them.
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x) {
            // Samples the nearest source pixel at any source size. For a source 64 pixels wide and
            // size 16, x = 5 reads source column 5 * 64 / 16 = 20.
            const unsigned argb =
                pixels.argb[(y * pixels.height / size) * pixels.width + x * pixels.width / size];
            // The bytes are blue, green, red, then alpha: the ARGB word taken from its low byte
            // up.
            out.push_back(argb & 0xFF);
            out.push_back((argb >> 8) & 0xFF);
            out.push_back((argb >> 16) & 0xFF);
            out.push_back(argb >> 24);
        }
    // The mask has one bit per pixel, and each row is padded to a multiple of 4 bytes. Size 16
    // gives 4 bytes per row; size 48 gives 8.
    const int maskRow = (size + 31) / 32 * 4;
    out.insert(out.end(), static_cast<std::size_t>(maskRow) * size, 0);
    return out;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_ico OUTPUT.ico\n");
        return EXIT_FAILURE;
    }
    const platform::IconPixels pixels = platform::applicationIconPixels();
    const int sizes[] = {16, 32, 48, 64};
    std::vector<std::vector<unsigned char>> images;
    for (int size : sizes)
        images.push_back(iconImage(pixels, size));

    std::vector<unsigned char> file;
    // A reserved 0, type 1 for an icon, then the image count.
    put16(file, 0);
    put16(file, 1);
    put16(file, static_cast<unsigned>(images.size()));
    // The images follow the 6-byte header and one 16-byte directory entry per image, so the first
    // starts at 6 + 16 * 4 = 70.
    unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // Width and height take one byte each, which every size here up to 64 fits.
        file.push_back(static_cast<unsigned char>(sizes[i]));
        file.push_back(static_cast<unsigned char>(sizes[i]));
        file.push_back(0);
        file.push_back(0);
        put16(file, 1);
        put16(file, 32);
        // Each entry records its image's byte size and offset. The offset then grows by that size,
        // so the entries point at the images in the order they are appended below.
        put32(file, static_cast<unsigned>(images[i].size()));
        put32(file, offset);
        offset += static_cast<unsigned>(images[i].size());
    }
    for (const auto& image : images)
        file.insert(file.end(), image.begin(), image.end());

    std::FILE* output = std::fopen(argv[1], "wb");
    if (!output) {
        std::perror(argv[1]);
        return EXIT_FAILURE;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), output) == file.size();
    // Fails when the write fell short or the close failed, whichever happened.
    return std::fclose(output) == 0 && written ? EXIT_SUCCESS : EXIT_FAILURE;
}

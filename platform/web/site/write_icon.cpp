// Build tool, run under Node.js: writes the application icon for the pages and the manifest,
// as SVG, the icon's pixels as squares, or as PNG at a whole multiple of its size.
#include "platform/icon_pixels.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The zlib stream of `size` bytes into `out` of `capacity` bytes, by Node.js's own zlib, where
// the build runs this tool: its length, or -1 when it does not fit.
EM_JS(int, deflateInto, (const unsigned char* bytes, int size, unsigned char* out, int capacity), {
    var packed = require('zlib').deflateSync(HEAPU8.subarray(bytes, bytes + size), {level: 9});
    if (packed.length > capacity)
        return -1;
    HEAPU8.set(packed, out);
    return packed.length;
});

void put32(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

std::uint32_t crc32(const std::string& bytes, std::size_t from)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void putChunk(std::string& out, const char* type, const std::string& data)
{
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out += type;
    out += data;
    put32(out, crc32(out, start));
}

// Each icon pixel as a square of `size / width` pixels, in 8-bit RGBA rows unfiltered.
std::string png(const platform::IconPixels& pixels, int size)
{
    std::vector<unsigned char> rows;
    for (int y = 0; y < size; ++y) {
        rows.push_back(0);
        for (int x = 0; x < size; ++x) {
            const std::uint32_t argb =
                pixels.argb[(y * pixels.height / size) * pixels.width + x * pixels.width / size];
            for (int shift : {16, 8, 0, 24})
                rows.push_back((argb >> shift) & 0xFF);
        }
    }
    std::vector<unsigned char> packed(rows.size() + rows.size() / 100 + 64);
    const int length = deflateInto(rows.data(), static_cast<int>(rows.size()), packed.data(),
                                   static_cast<int>(packed.size()));
    if (length < 0)
        return {};
    std::string header;
    put32(header, static_cast<std::uint32_t>(size));
    put32(header, static_cast<std::uint32_t>(size));
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string file = "\x89PNG\r\n\x1a\n";
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", std::string(packed.begin(), packed.begin() + length));
    putChunk(file, "IEND", {});
    return file;
}

} // namespace

int main(int argc, char* argv[])
{
    const platform::IconPixels pixels = platform::applicationIconPixels();
    const std::string path = argc > 1 ? argv[1] : "";
    const bool svg = path.ends_with(".svg");
    const int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (svg ? argc != 2 : argc != 3 || size <= 0 || size % pixels.width != 0) {
        std::fprintf(stderr, "usage: write_icon OUTPUT.svg | OUTPUT.png SIZE (a multiple of %d)\n",
                     pixels.width);
        return EXIT_FAILURE;
    }
    const std::string bytes = svg ? platform::svgOf(pixels) : png(pixels, size);
    if (bytes.empty()) {
        std::fprintf(stderr, "write_icon: the pixels did not pack\n");
        return EXIT_FAILURE;
    }
    std::FILE* output = std::fopen(path.c_str(), "wb");
    if (!output) {
        std::perror(path.c_str());
        return EXIT_FAILURE;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), output) == bytes.size();
    return std::fclose(output) == 0 && written ? EXIT_SUCCESS : EXIT_FAILURE;
}

// The picture loader: the visible top-left part of a JPEG, ink colours, the two kinds of
// failure, and what stands in the picture's place without being a file of it.
#include "platform/failure.h"
#include "platform/picture.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#endif

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
#include <jerror.h>

using platform::loadPicture;

namespace {

constexpr int visibleWidth = 248;
constexpr int visibleHeight = 190;

namespace fs = std::filesystem;

fs::path pathOf(const std::string& utf8Name)
{
    return fs::path(std::u8string(utf8Name.begin(), utf8Name.end()));
}

std::string utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Each test case runs in a fresh empty current directory, removed afterwards.
struct InTemporaryDirectory {
    fs::path previous = fs::current_path();
    fs::path directory;

    InTemporaryDirectory()
    {
        std::random_device entropy;
        directory = fs::temp_directory_path() / ("test_picture_" + std::to_string(entropy()));
        fs::create_directory(directory);
        fs::current_path(directory);
    }
    ~InTemporaryDirectory()
    {
        fs::current_path(previous);
        std::error_code ignored;
        fs::remove_all(directory, ignored);
    }
};

enum class Kind { Baseline, Progressive };
enum class Colours { Rgb, Grey, Cmyk, Ycck };

struct JpegOptions {
    int width = 64;
    int height = 64;
    Kind kind = Kind::Baseline;
    Colours colours = Colours::Rgb;
    // Every component at full resolution, where libjpeg halves colour by default.
    bool fullColour = false;
    bool adobeMarker = true;
    int quality = 95;
    // Progressive only, when not empty: the scans to write instead of libjpeg's usual ones.
    std::vector<jpeg_scan_info> scans {};
};

// Fills one row of samples, components interleaved. The row keeps what was painted before,
// so a painter of equal rows need paint only the first.
using RowPainter = std::function<void(int y, std::vector<JSAMPLE>& row)>;

std::vector<char> contentOf(const std::string& fileName)
{
    std::ifstream file(pathOf(fileName), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& fileName, const std::vector<char>& content)
{
    std::ofstream file(pathOf(fileName), std::ios::binary);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
    REQUIRE(file.good());
}

// Writes a JPEG file with libjpeg's compressor, one row at a time, so that a large picture
// needs no more memory than the compressor's own and its output.
void writeJpeg(const std::string& fileName, const JpegOptions& options, const RowPainter& paint)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
    jpeg_mem_dest(&info, &output, &outputSize);
    info.image_width = options.width;
    info.image_height = options.height;
    switch (options.colours) {
    case Colours::Rgb:
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        break;
    case Colours::Grey:
        info.input_components = 1;
        info.in_color_space = JCS_GRAYSCALE;
        break;
    case Colours::Cmyk:
    case Colours::Ycck:
        info.input_components = 4;
        info.in_color_space = JCS_CMYK;
        break;
    }
    jpeg_set_defaults(&info);
    if (options.colours == Colours::Ycck)
        jpeg_set_colorspace(&info, JCS_YCCK);
    // libjpeg writes the Adobe marker for CMYK and YCCK unless told not to.
    info.write_Adobe_marker = options.adobeMarker && info.write_Adobe_marker;
    jpeg_set_quality(&info, options.quality, TRUE);
    if (options.fullColour)
        for (int c = 0; c < info.num_components; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (options.kind == Kind::Progressive) {
        if (options.scans.empty()) {
            jpeg_simple_progression(&info);
        } else {
            info.scan_info = options.scans.data();
            info.num_scans = static_cast<int>(options.scans.size());
        }
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(options.width) * info.input_components);
    while (info.next_scanline < info.image_height) {
        paint(static_cast<int>(info.next_scanline), row);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    const std::vector<char> content(output, output + outputSize);
    jpeg_destroy_compress(&info);
    std::free(output);
    writeFile(fileName, content);
}

// Left half red, right half blue, so that a crop shows which part was decoded.
void paintHalves(int y, std::vector<JSAMPLE>& row)
{
    if (y > 0)
        return;
    const std::size_t width = row.size() / 3;
    for (std::size_t x = 0; x < width; ++x) {
        const bool left = x < width / 2;
        row[x * 3] = left ? 255 : 0;
        row[x * 3 + 1] = 0;
        row[x * 3 + 2] = left ? 0 : 255;
    }
}

void writeHalves(const std::string& fileName, JpegOptions options)
{
    options.colours = Colours::Rgb;
    writeJpeg(fileName, options, paintHalves);
}

// A grey progressive JPEG of `scanCount` scans: the DC scan, then each AC coefficient first
// at half precision, then refined, as many as are asked for.
void writeProgressive(const std::string& fileName, int scanCount)
{
    JpegOptions options;
    options.kind = Kind::Progressive;
    options.colours = Colours::Grey;
    options.scans = {{1, {0}, 0, 0, 0, 0}};
    for (int pass = 0; pass < 2; ++pass)
        for (int k = 1; k <= 63 && int(options.scans.size()) < scanCount; ++k)
            options.scans.push_back({1, {0}, k, k, pass, 1 - pass});
    writeJpeg(fileName, options, [](int y, std::vector<JSAMPLE>& row) {
        for (std::size_t x = 0; x < row.size(); ++x)
            row[x] = JSAMPLE((int(x) * y) & 0xFF);
    });
}

// Rewrites the size in the frame header of a file, leaving its scans as they are.
void declareSize(const std::string& fileName, int width, int height)
{
    std::vector<char> content = contentOf(fileName);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(content[i]); };
    bool found = false;
    // Past the start marker, each segment is FF, its marker and a two-byte length.
    for (std::size_t i = 2; i + 9 <= content.size() && byte(i) == 0xFF && !found;
         i += 2 + (byte(i + 2) << 8 | byte(i + 3))) {
        if (byte(i + 1) >= 0xC0 && byte(i + 1) <= 0xC2) {
            content[i + 5] = char(height >> 8);
            content[i + 6] = char(height & 0xFF);
            content[i + 7] = char(width >> 8);
            content[i + 8] = char(width & 0xFF);
            found = true;
        }
    }
    REQUIRE(found);
    writeFile(fileName, content);
}

// The visible part of the picture in the file; none, after a failed check that gives the
// loader's message, when it does not load.
std::optional<platform::Picture> pictureIn(const std::string& file)
{
    try {
        return loadPicture(file, visibleWidth, visibleHeight);
    } catch (const platform::Failure& failure) {
        FAIL_CHECK("the picture did not load: " << std::string(failure.what()));
    }
    return std::nullopt;
}

std::string failureOf(const std::string& file)
{
    try {
        loadPicture(file, visibleWidth, visibleHeight);
    } catch (const platform::Failure& failure) {
        return failure.what();
    }
    return {};
}

bool isDecoderError(const std::string& message)
{
    return std::regex_match(message, std::regex("JPEG error #[0-9]+"));
}

bool near(int value, int expected, int tolerance = 40)
{
    return std::abs(value - expected) < tolerance;
}

const std::uint8_t* pixel(const platform::Picture& picture, int x, int y)
{
    return &picture.rgb[(std::size_t(y) * picture.width + x) * 3];
}

} // namespace

TEST_CASE_FIXTURE(InTemporaryDirectory, "a small picture decodes whole")
{
    writeHalves("Числа.jpg", {.width = 100, .height = 60});
    const auto loaded = pictureIn("Числа.jpg");
    REQUIRE(loaded);
    const platform::Picture& picture = *loaded;
    CHECK(picture.width == 100);
    CHECK(picture.height == 60);
    REQUIRE(picture.rgb.size() == std::size_t(100 * 60 * 3));
    const auto* leftPixel = pixel(picture, 10, 30);
    const auto* rightPixel = pixel(picture, 90, 30);
    CHECK((near(leftPixel[0], 255) && near(leftPixel[2], 0)));
    CHECK((near(rightPixel[0], 0) && near(rightPixel[2], 255)));
}

// Only the visible corner is decoded and kept, however large the picture: a progressive one
// still holds all its coefficients while it decodes, within the decoder's memory limit.
TEST_CASE_FIXTURE(InTemporaryDirectory, "of a large picture only the visible corner is decoded")
{
    struct Case {
        std::string_view name;
        JpegOptions options;
    };
    const Case cases[] = {
        {"600 x 500 baseline", {.width = 600, .height = 500}},
        {"20000 x 20000 baseline", {.width = 20000, .height = 20000, .quality = 75}},
        {"6000 x 4000 progressive",
         {.width = 6000, .height = 4000, .kind = Kind::Progressive, .quality = 75}},
        {"6000 x 6000 progressive, colour at full resolution",
         {.width = 6000, .height = 6000, .kind = Kind::Progressive, .fullColour = true,
          .quality = 75}},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        writeHalves("big.jpg", c.options);
        const auto loaded = pictureIn("big.jpg");
        if (!loaded)
            continue;
        const platform::Picture& picture = *loaded;
        CHECK(picture.width == visibleWidth);
        CHECK(picture.height == visibleHeight);
        REQUIRE(picture.rgb.size() == std::size_t(visibleWidth * visibleHeight * 3));
        // The red half ends at 300 or beyond, past the visible 248 columns: the crop is all red.
        const auto* lastPixel = pixel(picture, visibleWidth - 1, visibleHeight - 1);
        CHECK((near(lastPixel[0], 255) && near(lastPixel[2], 0)));
    }
}

// Four quadrants of ink: red, green, grey from black ink alone, and a mix of all four inks.
TEST_CASE_FIXTURE(InTemporaryDirectory, "CMYK and YCCK pictures decode to RGB")
{
    struct Quadrant {
        std::array<int, 4> ink; // C, M, Y, K: 0 no ink, 255 full
        std::array<int, 3> rgb;
    };
    const std::array<Quadrant, 4> quadrants{{
        {{0, 255, 255, 0}, {255, 0, 0}},
        {{255, 0, 255, 0}, {0, 255, 0}},
        {{0, 0, 0, 128}, {127, 127, 127}},
        {{64, 128, 0, 32}, {167, 111, 223}},
    }};
    struct Case {
        std::string_view name;
        Colours colours;
        bool adobeMarker;
    };
    const Case cases[] = {
        {"CMYK with Adobe's marker, stored inverted", Colours::Cmyk, true},
        {"CMYK without the marker, stored as ink", Colours::Cmyk, false},
        {"YCCK with Adobe's marker, stored inverted", Colours::Ycck, true},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        JpegOptions options{.colours = c.colours, .adobeMarker = c.adobeMarker};
        writeJpeg("inks.jpg", options, [&](int y, std::vector<JSAMPLE>& row) {
            for (int x = 0; x < options.width; ++x) {
                const Quadrant& quadrant = quadrants[(y < 32 ? 0 : 2) + (x < 32 ? 0 : 1)];
                for (int k = 0; k < 4; ++k)
                    row[x * 4 + k] =
                        JSAMPLE(c.adobeMarker ? 255 - quadrant.ink[k] : quadrant.ink[k]);
            }
        });
        const auto loaded = pictureIn("inks.jpg");
        if (!loaded)
            continue;
        const platform::Picture& picture = *loaded;
        CHECK(picture.width == 64);
        CHECK(picture.height == 64);
        REQUIRE(picture.rgb.size() == std::size_t(64 * 64 * 3));
        for (int q = 0; q < 4; ++q) {
            CAPTURE(q);
            const auto* shown = pixel(picture, q % 2 ? 48 : 16, q < 2 ? 16 : 48);
            for (int k = 0; k < 3; ++k) {
                CAPTURE(k);
                CAPTURE(int(shown[k]));
                CHECK(near(shown[k], quadrants[q].rgb[k], 8));
            }
        }
    }
}

TEST_CASE_FIXTURE(InTemporaryDirectory, "files that cannot be opened")
{
    struct Case {
        std::string_view name;
        bool asDirectory;
        std::string_view reason;
    };
    // The reason is the system's own description, as each system words it.
#ifdef _WIN32
    const Case cases[] = {
        {"missing", false, "File not found"},
        {"a directory", true, "Access denied"},
    };
#else
    const Case cases[] = {
        {"missing", false, "No such file or directory"},
        {"a directory", true, "Is a directory"},
    };
#endif
    for (const Case& c : cases) {
        INFO(c.name);
        if (c.asDirectory)
            REQUIRE(fs::create_directory(pathOf("Числа.jpg")));
        const std::string fullPath = utf8(fs::current_path() / pathOf("Числа.jpg"));
        CHECK(failureOf("Числа.jpg")
              == "Cannot open file \"" + fullPath + "\". " + std::string(c.reason));
        fs::remove(pathOf("Числа.jpg"));
    }
}

#ifdef __linux__
// Linux only: elsewhere a current directory cannot be removed. The loader must still name the
// file and the system's reason, not fail in building the full path.
TEST_CASE_FIXTURE(InTemporaryDirectory, "Linux only: a current directory that was removed")
{
    const fs::path removed = fs::current_path() / "removed";
    fs::create_directory(removed);
    fs::current_path(removed);
    fs::remove(removed);
    const std::string message = failureOf("Числа.jpg");
    CAPTURE(message);
    CHECK(message.starts_with("Cannot open file \""));
    CHECK(message.find("Числа.jpg") != std::string::npos);
    CHECK(message.ends_with("\". " + std::string(std::strerror(ENOENT))));
    CHECK(message.find("filesystem error") == std::string::npos);
}
#endif

#ifndef _WIN32
// POSIX only: a named pipe, a socket or a device can stand where the picture should be. A
// loader that waited for a pipe's writer would keep the window from ever showing.
TEST_CASE_FIXTURE(InTemporaryDirectory, "POSIX only: files that are not regular files")
{
    struct Case {
        std::string_view name;
        std::function<std::string()> make;
    };
    const Case cases[] = {
#ifndef __EMSCRIPTEN__
        // Desktops only: a page's file system has neither named pipes nor sockets.
        {"a named pipe",
         [] {
             REQUIRE(mkfifo("Числа.jpg", 0600) == 0);
             return std::string("Числа.jpg");
         }},
        {"a socket",
         [] {
             const int server = socket(AF_UNIX, SOCK_STREAM, 0);
             REQUIRE(server >= 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             std::strcpy(address.sun_path, "Числа.jpg");
             const int bound = bind(server, reinterpret_cast<const sockaddr*>(&address),
                                    sizeof address);
             close(server);
             REQUIRE(bound == 0);
             return std::string("Числа.jpg");
         }},
#endif
        {"a device", [] { return std::string("/dev/null"); }},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        const std::string file = c.make();
        const std::string fullPath = utf8(fs::absolute(pathOf(file)));
        // The pipe's other end, for a loader that would wait for one: it opens as soon as the
        // loader opens the pipe for reading, and closes at once, so that such a loader reads
        // an empty file instead of waiting.
        const bool isPipe = fs::is_fifo(pathOf(file));
        std::thread writer;
        if (isPipe)
            writer = std::thread([&file] {
                const int end = open(file.c_str(), O_WRONLY);
                if (end >= 0)
                    close(end);
            });
        const std::string message = failureOf(file);
        if (isPipe) {
            // A reader of our own lets the writer go when the loader never opened the pipe.
            const int reader = open(file.c_str(), O_RDONLY | O_NONBLOCK);
            writer.join();
            close(reader);
        }
        CHECK(message == "Cannot open file \"" + fullPath + "\". " + std::strerror(ENXIO));
        if (file != "/dev/null")
            fs::remove(pathOf(file));
    }
}
#endif

TEST_CASE_FIXTURE(InTemporaryDirectory, "files that are no JPEG")
{
    // A 10 x 10 green PNG.
    const std::vector<char> png{
        '\x89', '\x50', '\x4e', '\x47', '\x0d', '\x0a', '\x1a', '\x0a', '\x00', '\x00', '\x00',
        '\x0d', '\x49', '\x48', '\x44', '\x52', '\x00', '\x00', '\x00', '\x0a', '\x00', '\x00',
        '\x00', '\x0a', '\x08', '\x02', '\x00', '\x00', '\x00', '\x02', '\x50', '\x58', '\xea',
        '\x00', '\x00', '\x00', '\x11', '\x49', '\x44', '\x41', '\x54', '\x78', '\xda', '\x63',
        '\x60', '\xf8', '\xcf', '\x80', '\x0f', '\x8d', '\x4a', '\x63', '\x43', '\x00', '\x54',
        '\x2e', '\x63', '\x9d', '\x02', '\xd9', '\xf0', '\xb9', '\x00', '\x00', '\x00', '\x00',
        '\x49', '\x45', '\x4e', '\x44', '\xae', '\x42', '\x60', '\x82'};
    const std::string text = "this is no picture";
    struct Case {
        std::string_view name;
        std::vector<char> content;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {text.begin(), text.end()}},
        {"png", png},
    };
    for (const Case& c : cases) {
        INFO(c.name);
        writeFile("Числа.jpg", c.content);
        const std::string message = failureOf("Числа.jpg");
        CAPTURE(message);
        CHECK(isDecoderError(message));
    }
}

// A picture of a hundred and more scans would decode its area once per scan at start-up.
TEST_CASE_FIXTURE(InTemporaryDirectory, "pictures of too many scans are stopped")
{
    writeProgressive("many.jpg", 127);
    // The decoder's own number for a bad progression, not whatever message came last.
    CHECK(failureOf("many.jpg") == "JPEG error #" + std::to_string(JERR_BAD_PROGRESSION));
    writeProgressive("some.jpg", 100);
    CHECK(loadPicture("some.jpg", visibleWidth, visibleHeight).width == 64);
}

// 60000 x 60000 would need 21 GB of coefficients. The decoder must refuse at once with the
// error of its memory limit, which it raises before it takes the memory.
TEST_CASE_FIXTURE(InTemporaryDirectory, "a huge declared progressive picture is refused before its memory is taken")
{
    writeHalves("huge.jpg", {.width = 64, .height = 64, .kind = Kind::Progressive});
    declareSize("huge.jpg", 60000, 60000);
    const std::string message = failureOf("huge.jpg");
    CAPTURE(message);
    CHECK(isDecoderError(message));
    CHECK(message == "JPEG error #" + std::to_string(JERR_NO_BACKING_STORE));
}

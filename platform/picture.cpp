// JPEG decoding with libjpeg-turbo, cropped to the visible part and bounded in memory.
#include "platform/picture.h"

#include "platform/failure.h"
#include "platform/system_error.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#endif

#include <jpeglib.h>
#include <jerror.h>

namespace platform {
namespace {

// A progressive picture keeps all its coefficients while decoding, two bytes for each pixel of
// each full-resolution component. The limit holds a camera's progressive photo of 6000 x 6000
// with three such components (206 MiB) and the decoder's own tables beside; a picture that
// declares more gives up with the decoder's error before the decoder takes its memory.
constexpr std::int64_t largestPhotoCoefficients = 6000LL * 6000 * 3 * sizeof(JCOEF);
constexpr long decoderMemoryLimit = 256L * 1024 * 1024;
static_assert(decoderMemoryLimit - largestPhotoCoefficients >= 32LL * 1024 * 1024);
// A progressive picture of many scans decodes its whole area once for each; real pictures
// have about ten, so more than this is damage or malice that would stall the start-up.
constexpr int scanLimit = 100;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

[[noreturn]] void leaveDecoder(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

void limitScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > scanLimit) {
        info->err->msg_code = JERR_BAD_PROGRESSION;
        leaveDecoder(info);
    }
}

// The coefficients of a picture of several scans, all kept while it decodes, checked against
// the limit before the decoder takes their memory. The decoder counts them too, but in size_t,
// which wraps where it has 32 bits, as in WebAssembly: it would then give up with another
// error than that of its limit.
void limitCoefficients(j_decompress_ptr info)
{
    if (!jpeg_has_multiple_scans(info))
        return;
    std::int64_t bytes = 0;
    for (int c = 0; c < info->num_components; ++c)
        bytes += std::int64_t{info->comp_info[c].width_in_blocks}
                 * info->comp_info[c].height_in_blocks * std::int64_t{sizeof(JBLOCK)};
    if (bytes > decoderMemoryLimit) {
        info->err->msg_code = JERR_NO_BACKING_STORE;
        leaveDecoder(reinterpret_cast<j_common_ptr>(info));
    }
}

// Warnings on damaged data are not shown: the decoder goes on with what it can read.
void ignoreMessage(j_common_ptr) {}

// Everything the decoder changes while it runs. It lives outside the frame that calls setjmp,
// so none of it is left indeterminate when the decoder jumps back on an error.
struct Decoder {
    jpeg_decompress_struct info {};
    ErrorManager errors {};
    jpeg_progress_mgr progress {};

    Decoder()
    {
        info.err = jpeg_std_error(&errors.base);
        errors.base.error_exit = leaveDecoder;
        errors.base.output_message = ignoreMessage;
        progress.progress_monitor = limitScans;
    }
    // Safe also when creation never happened or failed: libjpeg frees only what it made.
    ~Decoder() { jpeg_destroy_decompress(&info); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
};

// Runs the decoder's steps; false when the decoder gave up. This frame holds nothing that
// changes after setjmp. The steps are a template rather than std::function and keep no object
// with a destructor on their frames, so the jump back skips no clean-up.
template <typename Steps>
bool runDecoder(Decoder& decoder, const Steps& steps)
{
    if (setjmp(decoder.errors.escape))
        return false;
    steps();
    return true;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

#ifdef _WIN32
// The system's own conversions: std::filesystem's would bring the C++ locales, most of a
// megabyte, into every program that shows a picture.
std::wstring wideName(const std::string& fileName)
{
    std::wstring wide(fileName.size() + 1, L'\0');
    wide.resize(static_cast<std::size_t>(MultiByteToWideChar(
        CP_UTF8, 0, fileName.c_str(), -1, wide.data(), static_cast<int>(wide.size())) - 1));
    return wide;
}

std::string fullPath(const std::string& fileName)
{
    const std::wstring name = wideName(fileName);
    std::wstring full(GetFullPathNameW(name.c_str(), 0, nullptr, nullptr), L'\0');
    full.resize(GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    std::string text(full.size() * 3, '\0');
    text.resize(static_cast<std::size_t>(WideCharToMultiByte(
        CP_UTF8, 0, full.data(), static_cast<int>(full.size()), text.data(),
        static_cast<int>(text.size()), nullptr, nullptr)));
    return text;
}

// By the wide-character name: the narrow one would be in the ANSI code page. The error is the
// system's own code, which the C runtime keeps beside its errno.
std::FILE* openFile(const std::string& fileName, unsigned long& error)
{
    std::FILE* file = _wfopen(wideName(fileName).c_str(), L"rb");
    if (!file)
        error = _doserrno;
    return file;
}
#else
std::filesystem::path pathFromUtf8(const std::string& fileName)
{
    return std::filesystem::path(std::u8string(fileName.begin(), fileName.end()));
}

std::string utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The full path for the message, or the name as given when the current directory has no
// path any more (it was removed under the program): the message must still name the file.
std::string fullPath(const std::string& fileName)
{
    const std::filesystem::path file = pathFromUtf8(fileName);
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(file, error);
    return utf8(error ? file : full);
}

// Without O_NONBLOCK, opening a named pipe would wait for a writer that never comes, before
// the window shows; its kind is refused before anything is read.
std::FILE* openFile(const std::string& fileName, unsigned long& error)
{
    const int descriptor =
        ::open(pathFromUtf8(fileName).string().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "rb");
    if (!file) {
        error = static_cast<unsigned long>(errno);
        if (descriptor >= 0)
            ::close(descriptor);
    }
    return file;
}
#endif

FileHandle openForReading(const std::string& fileName)
{
    const auto fail = [&](unsigned long error) -> FileHandle {
        throw Failure("Cannot open file \"" + fullPath(fileName) + "\". "
                      + describeSystemError(error));
    };
    unsigned long error = 0;
    FileHandle handle(openFile(fileName, error));
    if (!handle)
        return fail(error);
#ifndef _WIN32
    // POSIX opens a directory for reading; Windows refuses it in its own words. Any other
    // file that is not a regular one (a named pipe, a device) is no picture either: it gets
    // the words the system gives for a socket, which it cannot open at all.
    struct stat status {};
    if (fstat(fileno(handle.get()), &status) != 0)
        return fail(static_cast<unsigned long>(errno));
    if (S_ISDIR(status.st_mode))
        return fail(EISDIR);
    if (!S_ISREG(status.st_mode))
        return fail(ENXIO);
    const int flags = fcntl(fileno(handle.get()), F_GETFL);
    if (flags == -1 || fcntl(fileno(handle.get()), F_SETFL, flags & ~O_NONBLOCK) == -1)
        return fail(static_cast<unsigned long>(errno));
#endif
    return handle;
}

// Adobe's programs store CMYK inverted, 255 for no ink, and mark their files with the Adobe
// marker; libjpeg passes the values through as stored and leaves the inversion to us. Files
// without the marker hold plain amounts of ink.
void inksToRgb(const JSAMPLE* inks, int pixels, bool inverted, std::uint8_t* rgb)
{
    for (int i = 0; i < pixels; ++i, inks += 4, rgb += 3) {
        const int black = inverted ? inks[3] : 255 - inks[3];
        for (int c = 0; c < 3; ++c) {
            const int light = inverted ? inks[c] : 255 - inks[c];
            rgb[c] = static_cast<std::uint8_t>((light * black + 127) / 255);
        }
    }
}

void copyVisibleRows(jpeg_decompress_struct& info, int maxWidth, int maxHeight, Picture& picture)
{
    JDIMENSION cropOffset = 0;
    JDIMENSION cropWidth = std::min<JDIMENSION>(info.output_width, maxWidth);
    jpeg_crop_scanline(&info, &cropOffset, &cropWidth);

    picture.width = static_cast<int>(std::min<JDIMENSION>(info.output_width, maxWidth));
    picture.height = static_cast<int>(std::min<JDIMENSION>(info.output_height, maxHeight));
    // Each row is appended as it is decoded, so that no byte is first cleared.
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 3;
    picture.rgb.reserve(rowBytes * picture.height);

    // The cropped row may be wider than asked, up to the next block boundary. The decoder owns
    // the rows, so a decoder error that jumps out of here leaks nothing.
    const bool inks = info.out_color_space == JCS_CMYK;
    const auto decoderRow = [&](JDIMENSION bytes) {
        return (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, bytes,
                                         1);
    };
    JSAMPARRAY row = decoderRow(info.output_width * info.output_components);
    JSAMPARRAY rgbRow = inks ? decoderRow(static_cast<JDIMENSION>(rowBytes)) : row;
    for (int y = 0; y < picture.height; ++y) {
        jpeg_read_scanlines(&info, row, 1);
        if (inks)
            inksToRgb(row[0], picture.width, info.saw_Adobe_marker, rgbRow[0]);
        picture.rgb.insert(picture.rgb.end(), rgbRow[0], rgbRow[0] + rowBytes);
    }
}

template <typename AttachSource>
Picture decode(const AttachSource& attachSource, int maxWidth, int maxHeight)
{
    Decoder decoder;
    Picture picture;
    const bool decoded = runDecoder(decoder, [&] {
        jpeg_decompress_struct& info = decoder.info;
        jpeg_create_decompress(&info);
        info.mem->max_memory_to_use = decoderMemoryLimit;
        info.progress = &decoder.progress;
        attachSource(&info);
        jpeg_read_header(&info, TRUE);
        limitCoefficients(&info);
        // libjpeg turns neither CMYK nor YCCK into RGB; it gives CMYK for both.
        const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
        info.out_color_space = inks ? JCS_CMYK : JCS_RGB;
        jpeg_start_decompress(&info);
        copyVisibleRows(info, maxWidth, maxHeight, picture);
        // The rest of the picture is never shown, so it is never decoded.
        jpeg_abort_decompress(&info);
    });
    if (!decoded)
        throw Failure("JPEG error #" + std::to_string(decoder.errors.base.msg_code));
    return picture;
}

} // namespace

Picture loadPicture(const std::string& fileName, int maxWidth, int maxHeight)
{
    const FileHandle handle = openForReading(fileName);
    return decode([&](j_decompress_ptr info) { jpeg_stdio_src(info, handle.get()); }, maxWidth,
                  maxHeight);
}

Picture decodePicture(std::span<const std::uint8_t> data, int maxWidth, int maxHeight)
{
    return decode(
        [&](j_decompress_ptr info) {
            jpeg_mem_src(info, data.data(), static_cast<unsigned long>(data.size()));
        },
        maxWidth, maxHeight);
}

} // namespace platform

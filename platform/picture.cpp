// JPEG decoding with libjpeg-turbo, cropped to the visible part and bounded in memory.
#include "picture.h"

#include "failure.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <jpeglib.h>
#include <jerror.h>

namespace platform {
namespace {

// Progressive pictures keep all their coefficients while decoding; past this the decoder
// gives up with its own error instead of taking the memory of a huge picture.
constexpr long decoderMemoryLimit = 64L * 1024 * 1024;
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

// Warnings on damaged data are not shown: the decoder goes on with what it can read.
void ignoreMessage(j_common_ptr) {}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

std::filesystem::path pathFromUtf8(const std::string& fileName)
{
    return std::filesystem::path(std::u8string(fileName.begin(), fileName.end()));
}

std::string utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

FileHandle openForReading(const std::string& fileName)
{
    const std::filesystem::path file = pathFromUtf8(fileName);
    const auto fail = [&](int error) -> FileHandle {
        throw Failure("Cannot open file \"" + utf8(std::filesystem::absolute(file)) + "\". "
                      + std::strerror(error));
    };
#ifdef _WIN32
    // By its wide-character name: the narrow one would be in the ANSI code page.
    FileHandle handle(_wfopen(file.c_str(), L"rb"));
#else
    FileHandle handle(std::fopen(file.string().c_str(), "rb"));
#endif
    if (!handle)
        return fail(errno);
    struct stat status {};
    if (fstat(fileno(handle.get()), &status) != 0)
        return fail(errno);
    if (S_ISDIR(status.st_mode))
        return fail(EISDIR);
    return handle;
}

void copyVisibleRows(jpeg_decompress_struct& info, int maxWidth, int maxHeight, Picture& picture)
{
    JDIMENSION cropOffset = 0;
    JDIMENSION cropWidth = std::min<JDIMENSION>(info.output_width, maxWidth);
    jpeg_crop_scanline(&info, &cropOffset, &cropWidth);

    picture.width = static_cast<int>(std::min<JDIMENSION>(info.output_width, maxWidth));
    picture.height = static_cast<int>(std::min<JDIMENSION>(info.output_height, maxHeight));
    picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height * 3);

    // The cropped row may be wider than asked, up to the next block boundary. The decoder owns
    // the row, so a decoder error that jumps out of here leaks nothing.
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               info.output_width * 3, 1);
    for (int y = 0; y < picture.height; ++y) {
        jpeg_read_scanlines(&info, row, 1);
        std::copy_n(row[0], picture.width * 3, picture.rgb.begin() + y * picture.width * 3);
    }
}

// A template rather than std::function, so that a decoder error never jumps over a frame
// that holds an object with a destructor.
template <typename AttachSource>
Picture decode(const AttachSource& attachSource, int maxWidth, int maxHeight)
{
    jpeg_decompress_struct info {};
    ErrorManager errors {};
    jpeg_progress_mgr progress {};
    progress.progress_monitor = limitScans;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = leaveDecoder;
    errors.base.output_message = ignoreMessage;
    Picture picture;

    // Nothing with a destructor is created between setjmp and the decoder calls below.
    if (setjmp(errors.escape)) {
        const int code = errors.base.msg_code;
        jpeg_destroy_decompress(&info);
        throw Failure("JPEG error #" + std::to_string(code));
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = decoderMemoryLimit;
    info.progress = &progress;
    attachSource(&info);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    copyVisibleRows(info, maxWidth, maxHeight, picture);
    // The rest of the picture is never shown, so it is never decoded.
    jpeg_abort_decompress(&info);
    jpeg_destroy_decompress(&info);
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

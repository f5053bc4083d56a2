// Fuzz target: any bytes end in the visible part of a picture or in the decoder's error text.
#include "platform/failure.h"
#include "platform/picture.h"

#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr int width = 248;
    constexpr int height = 190;
    try {
        const platform::Picture picture = platform::decodePicture({data, size}, width, height);
        if (picture.width < 1 || picture.width > width || picture.height < 1
            || picture.height > height
            || picture.rgb.size() != std::size_t(picture.width) * picture.height * 3)
            std::abort();
    } catch (const platform::Failure& failure) {
        static const std::regex decoderError("JPEG error #[0-9]+");
        if (!std::regex_match(failure.what(), decoderError))
            std::abort();
    }
    return 0;
}

// Loading of a JPEG picture, decoding only the top-left part that a window can show.
#pragma once

#include <cstdint>
#include <string>
#include <span>
#include <vector>

namespace platform {

// Rows of RGB pixels, three bytes each, from the top-left corner of the picture.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// Both throw Failure: "Cannot open file "<full path>". <reason>" when the file cannot be
// read (the name as given when the current directory has no path any more), "JPEG error
// #<code>" when its content is no picture the decoder can read. CMYK and YCCK pictures come
// out as RGB too. The file name is UTF-8 text, relative to the current directory or absolute.
Picture loadPicture(const std::string& fileName, int maxWidth, int maxHeight);
Picture decodePicture(std::span<const std::uint8_t> data, int maxWidth, int maxHeight);

} // namespace platform

#pragma once
// Decoding JPEG files with libjpeg: the size and colour model from the header alone, and a
// decode at a reduced size with libjpeg's scaled decoding, which skips most of the work and
// memory of a full decode (for pictures always shown much smaller than their files are, such
// as pack icons). Four-channel (CMYK) files, as print workflows write them, are turned into
// RGB here, including the inverted form that files with the Adobe marker hold.

#include <filesystem>
#include <optional>

#include "engine/display/PixelImage.hpp"

namespace engine::sdl {

struct JpegHeader {
    int width = 0;
    int height = 0;
    bool cmyk = false;  // four channels (CMYK or YCCK), which only decodeJpegAtLeast renders right
};

// The header of a JPEG file, without decoding its pixels; nullopt when it is no JPEG.
std::optional<JpegHeader> readJpegHeader(const std::filesystem::path& file);

// The file decoded at 1/1, 1/2, 1/4 or 1/8 of its size per side, the smallest that keeps at
// least `atLeastWidth` x `atLeastHeight` pixels (RGBA, opaque). pixelsPerUnit holds the share
// decoded (1, 0.5, 0.25 or 0.125). nullopt when it is no JPEG or cannot be decoded.
std::optional<PixelImage> decodeJpegAtLeast(const std::filesystem::path& file, int atLeastWidth, int atLeastHeight);

}  // namespace engine::sdl

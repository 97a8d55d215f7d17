#pragma once
// Decoding a JPEG file at a reduced size with libjpeg's scaled decoding, which skips most of
// the work and memory of a full decode: for pictures always shown much smaller than their
// files are (pack icons).

#include <filesystem>
#include <optional>

#include "engine/display/PixelImage.hpp"

namespace engine::sdl {

// The file decoded at 1/1, 1/2, 1/4 or 1/8 of its size per side, the smallest that keeps at
// least `atLeastWidth` x `atLeastHeight` pixels (RGBA, opaque). pixelsPerUnit holds the share
// decoded (1, 0.5, 0.25 or 0.125). nullopt when it is no JPEG or cannot be decoded.
std::optional<PixelImage> decodeJpegAtLeast(const std::filesystem::path& file, int atLeastWidth, int atLeastHeight);

}  // namespace engine::sdl

#pragma once
// Writing a PNG file straight from pixels in memory with libpng, in the byte order they already
// have, so a picture or a frame is never copied whole to be saved. The file is written beside
// the target and renamed, so a reader never sees half a file.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

namespace engine::sdl {

enum class PngPixels { rgba, bgra };   // straight alpha, 4 bytes a pixel in this order

// `rowBytes` apart from one row to the next. False when the file cannot be written.
bool writePng(const std::filesystem::path& file, const std::uint8_t* pixels, int width, int height,
              std::ptrdiff_t rowBytes, PngPixels order);

// Width and height from a PNG file's header (its IHDR chunk), without decoding anything;
// nullopt when the file is no PNG.
std::optional<std::pair<int, int>> readPngSize(const std::filesystem::path& file);

}  // namespace engine::sdl

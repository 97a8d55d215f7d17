#pragma once
// PNG files through libpng's simplified interface. Writing goes straight from pixels in memory,
// in the byte order they already have, so a picture or a frame is never copied whole to be
// saved; the file is written beside the target and renamed, so a reader never sees half a file.
// Reading decodes straight into the RGBA bytes of a picture (greyscale, palette and 16-bit files
// expanded), with no surface in between.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/display/PixelImage.hpp"

namespace engine::sdl {

enum class PngPixels { rgba, bgra };  // straight alpha, 4 bytes a pixel in this order

// The file's pixels as straight-alpha RGBA; nullopt when it is no PNG or cannot be decoded.
std::optional<PixelImage> readPng(const std::filesystem::path& file);

// `rowBytes` apart from one row to the next. False when the file cannot be written.
bool writePng(const std::filesystem::path& file, const std::uint8_t* pixels, int width, int height,
              std::ptrdiff_t rowBytes, PngPixels order);

// Width and height from a PNG file's header (its IHDR chunk), without decoding anything;
// nullopt when the file is no PNG.
std::optional<std::pair<int, int>> readPngSize(const std::filesystem::path& file);

}  // namespace engine::sdl

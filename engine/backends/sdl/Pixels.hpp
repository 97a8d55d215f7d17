#pragma once
// Pixel conversions between what the renderer and cairo hand out (32-bit ARGB words, often
// premultiplied) and the straight-alpha RGBA bytes of PixelImage.

#include <cstdint>
#include <vector>

#include "engine/display/PixelImage.hpp"

namespace engine::sdl {

// 32-bit ARGB words (SDL_PIXELFORMAT_ARGB8888, cairo's ARGB32), rows packed.
struct ArgbPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> words;
};

// Undoes premultiplied alpha in place: what drawing over transparent leaves, and what cairo
// makes.
void unpremultiply(std::uint32_t* words, std::size_t count);
// The same for `count` pixels of RGBA bytes.
void unpremultiplyRgba(std::uint8_t* rgba, std::size_t count);
// Keeps the content's colour and multiplies its alpha by the mask's luminance (both buffers
// the same size; the content is straight alpha).
void applyLuminanceMask(std::vector<std::uint32_t>& content, const std::vector<std::uint32_t>& mask);

// Copies `h` rows of `w` words from a buffer with `stride` bytes per row.
ArgbPixels copyRows(const unsigned char* data, int stride, int w, int h);

// One straight-alpha RGBA pixel (4 bytes) as an ARGB word.
inline std::uint32_t argbWord(const std::uint8_t* rgba) {
    return (std::uint32_t{rgba[3]} << 24) | (std::uint32_t{rgba[0]} << 16) | (std::uint32_t{rgba[1]} << 8) | rgba[2];
}
ArgbPixels toArgb(const PixelImage& image);
PixelImage toPixelImage(const ArgbPixels& pixels, float pixelsPerUnit);

}  // namespace engine::sdl

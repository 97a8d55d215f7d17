#pragma once
// A picture in memory: what a capture returns, what a PNG is written from, and what a test looks
// at. Pixels are 8-bit R, G, B, A in that byte order, straight (not premultiplied) alpha, rows
// from top to bottom with no padding.

#include <cstdint>
#include <vector>

#include "engine/core/Types.hpp"

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Rgba8, Rgba8) = default;
};

struct PixelImage {
    int width = 0;
    int height = 0;
    // Pixels per content unit: how large the picture shows when made into an Image (a capture
    // records the content scale it was taken at). Default 1.
    float pixelsPerUnit = 1;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    PixelImage() = default;
    // A picture of the given size filled with `fill` (default transparent black).
    PixelImage(int w, int h, Rgba8 fill = {});

    bool empty() const { return width <= 0 || height <= 0; }
    // Reads and writes one pixel; coordinates outside the picture read as transparent and are
    // not written.
    Rgba8 pixel(int px, int py) const;
    void setPixel(int px, int py, Rgba8 value);
    // Fills the pixel rectangle [x0, x0 + w) x [y0, y0 + h), clipped to the picture.
    void fill(int x0, int y0, int w, int h, Rgba8 value);

    // 8-bit channels of a [0, 1] colour, rounded.
    static Rgba8 toRgba8(const Color& c);
};

}  // namespace engine

/*
 * Stores a picture as rows of four-byte RGBA pixels from the top row down the buffer, with reads,
 * writes and fills that ignore whatever lies outside it.
 */
#include "engine/display/PixelImage.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// Negative sizes become 0. The buffer's size is computed from the clamped members, so width and
// height must be declared before rgba.
PixelImage::PixelImage(int w, int h, Rgba8 fillValue)
    : width(std::max(w, 0)), height(std::max(h, 0)), rgba(static_cast<std::size_t>(width) * height * 4) {
    // The bytes start out zero: transparent black needs no pass of its own.
    if (fillValue.r || fillValue.g || fillValue.b || fillValue.a) fill(0, 0, width, height, fillValue);
}

Rgba8 PixelImage::pixel(int px, int py) const {
    if (px < 0 || py < 0 || px >= width || py >= height) return {};
    // In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void PixelImage::setPixel(int px, int py, Rgba8 v) {
    if (px < 0 || py < 0 || px >= width || py >= height) return;
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(py) * width + px) * 4];
    p[0] = v.r;
    p[1] = v.g;
    p[2] = v.b;
    p[3] = v.a;
}

void PixelImage::fill(int x0, int y0, int w, int h, Rgba8 v) {
    const int xs = std::max(x0, 0), ys = std::max(y0, 0);
    // The end uses the unclipped start, so x0 = -2 with w = 5 fills columns 0 to 2 only.
    const int xe = std::min(x0 + w, width), ye = std::min(y0 + h, height);
    for (int py = ys; py < ye; ++py)
        for (int px = xs; px < xe; ++px) setPixel(px, py, v);
}

Rgba8 PixelImage::toRgba8(const Color& c) {
    // Clamping comes first so the result fits a byte; 0.5 becomes 127.5 and rounds to 128.
    auto channel = [](float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace engine

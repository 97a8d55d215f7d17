/*
 * Moves pixels between packed 32-bit ARGB words and RGBA bytes, and rewrites alpha in place. The
 * format conversions only rearrange bytes, so premultiplied words have to be unpremultiplied
 * before they become a picture. No state is shared: each function works on the buffers it is
 * given.
 */
#include "sdl/Pixels.hpp"

#include <algorithm>
#include <cstring>

namespace engine::sdl {

namespace {
constexpr std::uint32_t alphaOf(std::uint32_t w) { return w >> 24; }
}  // namespace

void unpremultiply(std::uint32_t* words, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t w = words[i];
        const std::uint32_t a = alphaOf(w);
        if (a == 255) continue;
        // Alpha 0 cannot be divided by, and clearing the word also drops any colour left in an
        // invisible pixel.
        if (a == 0) {
            words[i] = 0;
            continue;
        }
        auto channel = [&](int shift) {
            const std::uint32_t c = (w >> shift) & 0xFF;
            // Adding half the divisor rounds to nearest: c = 64 at a = 128 gives (16320 + 64) /
            // 128 = 128.
            const std::uint32_t v = (c * 255 + a / 2) / a;
            // A colour byte above its alpha overshoots: 130 at alpha 128 gives 259, whose ninth
            // bit would spill into the neighbouring channel.
            return (v > 255 ? 255u : v) << shift;
        };
        words[i] = (a << 24) | channel(16) | channel(8) | channel(0);
    }
}

void unpremultiplyRgba(std::uint8_t* rgba, std::size_t count) {
    for (std::uint8_t* p = rgba; p != rgba + count * 4; p += 4) {
        const std::uint32_t a = p[3];
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) {
            const std::uint32_t v = a == 0 ? 0 : (p[c] * 255u + a / 2) / a;
            p[c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
        }
    }
}

void applyLuminanceMask(std::vector<std::uint32_t>& content, const std::vector<std::uint32_t>& mask) {
    // Content words beyond the end of a shorter mask keep their alpha.
    const std::size_t n = std::min(content.size(), mask.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t m = mask[i];
        // Rec. 601 weights in 8-bit fixed point (77 + 150 + 29 = 256).
        const std::uint32_t lum = (((m >> 16) & 0xFF) * 77 + ((m >> 8) & 0xFF) * 150 + (m & 0xFF) * 29) >> 8;
        // White has luminance 255 and leaves alpha as it was; alpha 200 under luminance 128 gives
        // (25600 + 127) / 255 = 100.
        const std::uint32_t a = (alphaOf(content[i]) * lum + 127) / 255;
        content[i] = a == 0 ? 0 : (a << 24) | (content[i] & 0x00FFFFFF);
    }
}

ArgbPixels copyRows(const unsigned char* data, int stride, int w, int h) {
    ArgbPixels out{w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h)};
    // Bytes between the end of a row's words and the next stride are skipped.
    for (int y = 0; y < h; ++y)
        std::memcpy(&out.words[static_cast<std::size_t>(y) * w], data + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(w) * 4);
    return out;
}

ArgbPixels toArgb(const PixelImage& image) {
    ArgbPixels out{image.width, image.height, {}};
    out.words.resize(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i < out.words.size(); ++i) out.words[i] = argbWord(&image.rgba[i * 4]);
    return out;
}

PixelImage toPixelImage(const ArgbPixels& pixels, float pixelsPerUnit) {
    PixelImage out(pixels.width, pixels.height);
    out.pixelsPerUnit = pixelsPerUnit;
    for (std::size_t i = 0; i < pixels.words.size(); ++i) {
        const std::uint32_t w = pixels.words[i];
        std::uint8_t* p = &out.rgba[i * 4];
        p[0] = static_cast<std::uint8_t>(w >> 16);
        p[1] = static_cast<std::uint8_t>(w >> 8);
        p[2] = static_cast<std::uint8_t>(w);
        p[3] = static_cast<std::uint8_t>(w >> 24);
    }
    return out;
}

}  // namespace engine::sdl

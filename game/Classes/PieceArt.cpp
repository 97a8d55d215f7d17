#include "Classes/PieceArt.hpp"

#include <algorithm>
#include <cmath>

namespace PieceArt {

namespace {

// The mask's luminance at (x, y) of an image of w x h centred on it.
struct MaskLookup {
    const engine::PixelImage* mask;
    int dx = 0, dy = 0;
    MaskLookup(const engine::PixelImage* m, int w, int h) : mask(m) {
        if (mask) {
            dx = (mask->width - w) / 2;
            dy = (mask->height - h) / 2;
        }
    }
    std::uint8_t at(int x, int y) const {
        if (!mask) return 255;
        const int mx = x + dx, my = y + dy;
        if (mx < 0 || my < 0 || mx >= mask->width || my >= mask->height) return 0;
        return mask->rgba[(static_cast<std::size_t>(my) * static_cast<std::size_t>(mask->width) + static_cast<std::size_t>(mx)) * 4];
    }
};

std::uint8_t scaleAlpha(std::uint8_t alpha, std::uint8_t by) {
    return static_cast<std::uint8_t>((alpha * by + 127) / 255);
}

}  // namespace

engine::PixelImage cut(const engine::PixelImage& picture, const engine::Rect& pixels, const engine::PixelImage* mask) {
    const int x0 = static_cast<int>(std::lround(pixels.x)), y0 = static_cast<int>(std::lround(pixels.y));
    const int w = static_cast<int>(std::lround(pixels.width)), h = static_cast<int>(std::lround(pixels.height));
    engine::PixelImage out(std::max(w, 0), std::max(h, 0));
    const MaskLookup lookup(mask, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Rgba8 p = picture.pixel(x0 + x, y0 + y);
            p.a = scaleAlpha(p.a, lookup.at(x, y));
            if (p.a == 0) p = {};
            out.setPixel(x, y, p);
        }
    return out;
}

void applyMask(engine::PixelImage& image, const engine::PixelImage* mask) {
    if (!mask) return;
    const MaskLookup lookup(mask, image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t& a = image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4 + 3];
            a = scaleAlpha(a, lookup.at(x, y));
        }
}

// Each output pixel averages the source area it covers, weighting colours by alpha.
engine::PixelImage shrink(const engine::PixelImage& image, int width, int height, float pixelsPerUnit) {
    if (width >= image.width && height >= image.height) return image;
    width = std::max(width, 1);
    height = std::max(height, 1);
    engine::PixelImage out(width, height);
    out.pixelsPerUnit = pixelsPerUnit;
    const double sx = static_cast<double>(image.width) / width, sy = static_cast<double>(image.height) / height;
    for (int oy = 0; oy < height; ++oy) {
        const double fy0 = oy * sy, fy1 = fy0 + sy;
        for (int ox = 0; ox < width; ++ox) {
            const double fx0 = ox * sx, fx1 = fx0 + sx;
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            for (int y = static_cast<int>(fy0); y < std::min(static_cast<int>(std::ceil(fy1)), image.height); ++y) {
                const double wy = std::min<double>(y + 1, fy1) - std::max<double>(y, fy0);
                for (int x = static_cast<int>(fx0); x < std::min(static_cast<int>(std::ceil(fx1)), image.width); ++x) {
                    const double wxy = wy * (std::min<double>(x + 1, fx1) - std::max<double>(x, fx0));
                    const engine::Rgba8 p = image.pixel(x, y);
                    const double pa = p.a * wxy;
                    r += p.r * pa;
                    g += p.g * pa;
                    b += p.b * pa;
                    a += pa;
                    area += wxy;
                }
            }
            if (a <= 0 || area <= 0) continue;
            auto channel = [](double v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
            out.setPixel(ox, oy, {channel(r / a), channel(g / a), channel(b / a), channel(a / area)});
        }
    }
    return out;
}

std::vector<std::uint8_t> alphaOf(const engine::PixelImage& image) {
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (std::size_t i = 0; i < alpha.size(); ++i) alpha[i] = image.rgba[i * 4 + 3];
    return alpha;
}

}  // namespace PieceArt

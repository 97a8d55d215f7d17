/*
 * Turns the level picture, a mask and an optional outline into the pixel buffers of one piece.
 * makeParts drives the rest: cut makes the face, applyMask trims the outline, shape keeps the mask
 * values, and over and shrink build the tray copy. Mask reads go through MaskLookup, so pictures
 * of equal size get the same centring. Images hold straight alpha; only shrink premultiplies, in a
 * float buffer of its own. The functions share no state and work on their arguments and local
 * buffers.
 */
#include "Classes/PieceArt.hpp"

#include <algorithm>
#include <cmath>

namespace PieceArt {

namespace {

// The mask's luminance at (x, y) of an image of w x h centred on it; raw array access, since
// these loops run over every pixel of every piece while the puzzle is built.
struct MaskLookup {
    // Borrowed from the mask, which must outlive the lookup. It stays null for a missing or empty
    // mask, and at() then answers 255 everywhere.
    const std::uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    int dx = 0, dy = 0;
    MaskLookup(const engine::PixelImage* mask, int w, int h) {
        if (!mask || mask->empty()) return;
        pixels = mask->rgba.data();
        width = mask->width;
        height = mask->height;
        // Half the size difference maps an image pixel to its mask pixel. A mask 100 wide over an
        // image 80 wide gives dx = 10, so x = 0 reads column 10; a mask 60 wide gives -10, so x =
        // 0 to 9 fall outside it and read 0.
        dx = (width - w) / 2;
        dy = (height - h) / 2;
    }
    std::uint8_t at(int x, int y) const {
        if (!pixels) return 255;
        const int mx = x + dx, my = y + dy;
        if (mx < 0 || my < 0 || mx >= width || my >= height) return 0;
        // The first byte of the pixel is taken as the luminance, which holds for a grey mask.
        return pixels[(static_cast<std::size_t>(my) * static_cast<std::size_t>(width) + static_cast<std::size_t>(mx)) *
                      4];
    }
};

// Adding 127 rounds to nearest, so a factor of 255 leaves the alpha unchanged, and 200 by 100
// gives 20127 / 255 = 78.
std::uint8_t scaleAlpha(unsigned alpha, unsigned by) { return static_cast<std::uint8_t>((alpha * by + 127) / 255); }

std::size_t offset(int x, int y, int width) {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
}

// The source pixels one output pixel covers along one axis, with the share of each.
struct Tap {
    int from = 0;
    std::vector<float> weights;
};

// Splits `source` pixels into `target` equal spans and weights each source pixel by its overlap.
// From 5 to 2 the step is 2.5: the first span starts at 0 with weights 1, 1, 0.5, the second at 2
// with 0.5, 1, 1. `target` must be at least 1.
std::vector<Tap> taps(int source, int target) {
    std::vector<Tap> out(static_cast<std::size_t>(target));
    const double step = static_cast<double>(source) / target;
    for (int i = 0; i < target; ++i) {
        const double a = i * step, b = a + step;
        Tap& t = out[static_cast<std::size_t>(i)];
        t.from = static_cast<int>(a);
        // The bound by `source` keeps a rounding error in b from reaching past the last pixel.
        for (int s = t.from; s < std::min(static_cast<int>(std::ceil(b)), source); ++s)
            t.weights.push_back(static_cast<float>(std::min<double>(s + 1, b) - std::max<double>(s, a)));
    }
    return out;
}

}  // namespace

engine::PixelImage cut(const engine::PixelImage& picture, const engine::Rect& pixels, const engine::PixelImage* mask) {
    // PlacedPicture::cover rounds the frame in the same way; change both together, or a placed
    // piece's cover shifts against its face.
    const int x0 = static_cast<int>(std::lround(pixels.x)), y0 = static_cast<int>(std::lround(pixels.y));
    const int w = std::max(0, static_cast<int>(std::lround(pixels.width)));
    const int h = std::max(0, static_cast<int>(std::lround(pixels.height)));
    engine::PixelImage out(w, h);
    const MaskLookup lookup(mask, w, h);
    const std::uint8_t* src = picture.rgba.data();
    std::uint8_t* dst = out.rgba.data();
    for (int y = 0; y < h; ++y) {
        const int sy = y0 + y;
        // A frame may reach past the picture: those pixels are skipped but the output keeps its
        // full size, so the mask stays centred on the whole frame.
        if (sy < 0 || sy >= picture.height) continue;
        for (int x = 0; x < w; ++x) {
            const int sx = x0 + x;
            if (sx < 0 || sx >= picture.width) continue;
            const std::uint8_t shown = lookup.at(x, y);
            if (shown == 0) continue;
            const std::uint8_t* p = src + offset(sx, sy, picture.width);
            std::uint8_t* q = dst + offset(x, y, w);
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            q[3] = scaleAlpha(p[3], shown);
        }
    }
    return out;
}

void applyMask(engine::PixelImage& image, const engine::PixelImage* mask) {
    if (!mask) return;
    const MaskLookup lookup(mask, image.width, image.height);
    std::uint8_t* data = image.rgba.data();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t& a = data[offset(x, y, image.width) + 3];
            a = scaleAlpha(a, lookup.at(x, y));
        }
}

// Each output pixel averages the source area it covers, weighting colours by alpha: first
// along rows into a premultiplied buffer, then down the columns.
engine::PixelImage shrink(const engine::PixelImage& image, int width, int height, float pixelsPerUnit) {
    // The copy returned here keeps its own pixelsPerUnit. With only one side smaller the work goes
    // on, and the other side is resampled too.
    if (width >= image.width && height >= image.height) return image;
    width = std::max(width, 1);
    height = std::max(height, 1);
    const auto columns = taps(image.width, width), rows = taps(image.height, height);
    std::vector<float> across(static_cast<std::size_t>(width) * static_cast<std::size_t>(image.height) * 4);
    const std::uint8_t* src = image.rgba.data();
    for (int y = 0; y < image.height; ++y) {
        float* out = &across[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 4];
        for (int ox = 0; ox < width; ++ox, out += 4) {
            const Tap& t = columns[static_cast<std::size_t>(ox)];
            const std::uint8_t* p = src + offset(t.from, y, image.width);
            for (float w : t.weights) {
                // Colour is weighted by alpha as well as overlap, so clear pixels add none: a red
                // of 200 at alpha 255 averaged with one clear pixel stays 200, while the alpha
                // becomes 128.
                const float pa = p[3] * w;
                out[0] += p[0] * pa;
                out[1] += p[1] * pa;
                out[2] += p[2] * pa;
                out[3] += pa;
                p += 4;
            }
        }
    }
    engine::PixelImage result(width, height);
    result.pixelsPerUnit = pixelsPerUnit;
    std::uint8_t* dst = result.rgba.data();
    // Every column spans the same width, so one factor serves them all; times the sum of the row
    // weights it gives the source area under an output pixel, which divides the alpha.
    const float columnArea = static_cast<float>(image.width) / width;
    for (int oy = 0; oy < height; ++oy) {
        const Tap& t = rows[static_cast<std::size_t>(oy)];
        float area = 0;
        for (float w : t.weights) area += w;
        area *= columnArea;
        for (int ox = 0; ox < width; ++ox) {
            float r = 0, g = 0, b = 0, a = 0;
            for (std::size_t j = 0; j < t.weights.size(); ++j) {
                const float* p =
                    &across[(static_cast<std::size_t>(t.from + static_cast<int>(j)) * static_cast<std::size_t>(width) +
                             static_cast<std::size_t>(ox)) *
                            4];
                r += p[0] * t.weights[j];
                g += p[1] * t.weights[j];
                b += p[2] * t.weights[j];
                a += p[3] * t.weights[j];
            }
            // Nothing visible was covered, and the colour divisions below need a nonzero a.
            if (a <= 0) continue;
            std::uint8_t* q = dst + offset(ox, oy, width);
            q[0] = static_cast<std::uint8_t>(std::min(255.0f, r / a + 0.5f));
            q[1] = static_cast<std::uint8_t>(std::min(255.0f, g / a + 0.5f));
            q[2] = static_cast<std::uint8_t>(std::min(255.0f, b / a + 0.5f));
            q[3] = static_cast<std::uint8_t>(std::min(255.0f, a / area + 0.5f));
        }
    }
    return result;
}

void over(engine::PixelImage& base, const engine::PixelImage& top) {
    // On a size mismatch the base is left as it is, so a tray copy then shows the face alone.
    if (base.width != top.width || base.height != top.height) return;
    std::uint8_t* d = base.rgba.data();
    const std::uint8_t* s = top.rgba.data();
    for (std::size_t i = 0; i < base.rgba.size(); i += 4) {
        const unsigned ta = s[i + 3];
        if (ta == 0) continue;
        // The share of the base that still shows through. An opaque base under a top alpha of 128
        // gives ba = 127 and a = 255, so a base colour of 200 under black becomes 99. Since ta is
        // at least 1 here, a is never 0.
        const unsigned ba = d[i + 3] * (255 - ta) / 255;
        const unsigned a = ta + ba;
        for (int c = 0; c < 3; ++c) d[i + c] = static_cast<std::uint8_t>((s[i + c] * ta + d[i + c] * ba) / a);
        d[i + 3] = static_cast<std::uint8_t>(a);
    }
}

std::vector<std::uint8_t> shape(const engine::PixelImage* mask, int w, int h) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(std::max(w, 0)) * static_cast<std::size_t>(std::max(h, 0)));
    const MaskLookup lookup(mask, w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                lookup.at(x, y);
    return out;
}

Parts makeParts(const engine::PixelImage& picture, const engine::Rect& frame, const engine::PixelImage* mask,
                std::optional<engine::PixelImage> outline, float trayFactor) {
    Parts parts;
    parts.face = cut(picture, frame, mask);
    if (outline) applyMask(*outline, mask);
    // Sized from the rounded face rather than the frame, so it has one byte for each face pixel,
    // as PlacedPicture::cover expects.
    parts.shape = shape(mask, parts.face.width, parts.face.height);
    if (trayFactor < 0.999f) {
        // In the tray the outline always shows, so one copy holds both.
        engine::PixelImage withOutline = parts.face;
        if (outline) over(withOutline, *outline);
        parts.trayCopy = shrink(withOutline, static_cast<int>(std::lround(withOutline.width * trayFactor)),
                                static_cast<int>(std::lround(withOutline.height * trayFactor)), trayFactor);
    }
    // Moved only now, because over() above still reads the outline.
    parts.outline = std::move(outline);
    return parts;
}

}  // namespace PieceArt

/*
 * Builds a rotated or scaled copy of a picture by going backwards: each output pixel centre is
 * mapped into the source, sampled there from up to four texels and faded by how far it lies inside
 * the outline. Rows are first narrowed to the span that can be covered, and what is left out keeps
 * the zero it was filled with. A second group of functions finds the visible rectangle of a
 * picture and cuts it out, with the offset needed to place it.
 */
#include "sdl/PixelTransform.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::sdl {

namespace {

// Premultiplied channel sums of the bilinear taps.
struct Sample {
    // The colour sums carry weight times alpha, so dividing by a gives the colour back. Opaque red
    // and a transparent texel at half weight each give a = 127.5 and r / a = 255: the red fades
    // but does not darken.
    float a = 0, r = 0, g = 0, b = 0;
    void add(std::uint32_t w, float weight) {
        const float wa = weight * static_cast<float>(w >> 24);
        a += wa;
        r += wa * static_cast<float>((w >> 16) & 0xFF);
        g += wa * static_cast<float>((w >> 8) & 0xFF);
        b += wa * static_cast<float>(w & 0xFF);
    }
};

// Maps a distance inside the edge, in output pixels, to coverage: -0.5 gives 0, the edge itself
// 0.5, and 0.5 or more gives 1.
float ramp(float distance) { return std::clamp(distance + 0.5f, 0.0f, 1.0f); }

std::uint32_t toWord(const Sample& s, float coverage) {
    const float alpha = s.a * coverage;
    // An alpha that would round to 0 yields a wholly zero word; the second test guards the
    // division below.
    if (alpha < 0.5f || s.a <= 0) return 0;
    // Divides by the alpha before coverage, as coverage changes opacity and not colour. The cap at
    // 255 keeps a rounding excess from spilling into the neighbouring channel.
    auto channel = [&](float sum) { return static_cast<std::uint32_t>(std::min(255.0f, sum / s.a + 0.5f)); };
    return (static_cast<std::uint32_t>(std::min(255.0f, alpha + 0.5f)) << 24) | (channel(s.r) << 16) |
           (channel(s.g) << 8) | channel(s.b);
}

// The bilinear sample at source point (u, v), clamped to the edge.
Sample sampleAt(const ArgbView& src, float u, float v) {
    // Texel centres lie at +0.5, so subtracting it gives texel indices: u = 2.75 becomes 2.25,
    // which mixes texels 2 and 3 at 0.75 and 0.25. The clamp repeats the border texels beyond the
    // edge.
    const float qx = std::clamp(u - 0.5f, 0.0f, static_cast<float>(src.width - 1));
    const float qy = std::clamp(v - 0.5f, 0.0f, static_cast<float>(src.height - 1));
    const int x0 = static_cast<int>(qx), y0 = static_cast<int>(qy);
    const int x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
    const float fx = qx - static_cast<float>(x0), fy = qy - static_cast<float>(y0);
    const std::uint32_t* row0 = src.words + static_cast<std::size_t>(y0) * src.stride;
    const std::uint32_t* row1 = src.words + static_cast<std::size_t>(y1) * src.stride;
    Sample s;
    s.add(row0[x0], (1 - fx) * (1 - fy));
    if (fx > 0) s.add(row0[x1], fx * (1 - fy));
    if (fy > 0) s.add(row1[x0], (1 - fx) * fy);
    if (fx > 0 && fy > 0) s.add(row1[x1], fx * fy);
    return s;
}

// Narrows [from, to] to the x where slope * x + offset lies in (lo, hi); false when empty.
bool narrowSpan(float slope, float offset, float lo, float hi, float& from, float& to) {
    // With almost no slope the value is constant along the row, so the span is kept whole or
    // rejected, and no division by zero occurs.
    if (std::fabs(slope) < 1e-12f) return offset > lo && offset < hi;
    float a = (lo - offset) / slope, b = (hi - offset) / slope;
    // A negative slope reverses the ends: slope -2 and offset 10 for (0, 4) give 5 and 3, swapped
    // to 3 and 5.
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
    return from < to;
}

}  // namespace

ArgbPixels transformPixels(const ArgbPixels& source, const Affine& sourceToOutput, int width, int height) {
    // The view only borrows the source's words; rows are packed, so the stride equals the width.
    const ArgbView view{source.words.data(), source.width, source.height, static_cast<std::size_t>(source.width)};
    return transformPixels(view, sourceToOutput, width, height);
}

ArgbPixels transformPixels(const ArgbView& source, const Affine& sourceToOutput, int width, int height) {
    ArgbPixels out;
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return out;
    out.width = width;
    out.height = height;
    out.words.assign(static_cast<std::size_t>(width) * height, 0);
    // The loops go from output to source, so the map must be invertible.
    const Affine inv = sourceToOutput.inverse();
    // Output pixels per source pixel along each source axis: turns distances to the outline
    // (in source pixels) into output pixels for the antialiasing ramp.
    const float sx = std::hypot(sourceToOutput.a, sourceToOutput.b);
    const float sy = std::hypot(sourceToOutput.c, sourceToOutput.d);
    // At a scale of 2, sx is 2 and uLo below is -0.25: a quarter of a source pixel outside the
    // edge is half an output pixel, just where the ramp reaches 0.
    const float w = static_cast<float>(source.width), h = static_cast<float>(source.height);
    // Along a row the source coordinates are linear in x: only the span whose coverage can be
    // above 0 is visited (a turned picture leaves about half its box empty).
    const float uLo = -0.5f / sx, uHi = w + 0.5f / sx, vLo = -0.5f / sy, vHi = h + 0.5f / sy;
    for (int j = 0; j < height; ++j) {
        std::uint32_t* row = out.words.data() + static_cast<std::size_t>(j) * width;
        const float py = static_cast<float>(j) + 0.5f;
        // The part of the inverse map that depends on y is fixed along a row, so it is computed
        // once here.
        const float u0 = inv.c * py + inv.tx, v0 = inv.d * py + inv.ty;
        float from = 0, to = static_cast<float>(width);
        // Both calls narrow the same span, so it ends up as the overlap of the u and v limits; an
        // empty one leaves the row transparent.
        if (!narrowSpan(inv.a, u0, uLo, uHi, from, to) || !narrowSpan(inv.b, v0, vLo, vHi, from, to)) continue;
        // Subtracting 0.5 turns a position into the index of a pixel centre. The extra pixel on
        // each side absorbs float rounding, and the coverage test discards it if it is outside:
        // from = 3.2 starts at 1.
        const int first = std::max(0, static_cast<int>(std::floor(from - 0.5f)) - 1);
        const int last = std::min(width - 1, static_cast<int>(std::ceil(to - 0.5f)) + 1);
        for (int i = first; i <= last; ++i) {
            const float px = static_cast<float>(i) + 0.5f;
            const float u = inv.a * px + u0;
            const float v = inv.b * px + v0;
            // One ramp per edge; multiplying them makes a corner pixel fade by both of its edges.
            const float coverage = ramp(u * sx) * ramp((w - u) * sx) * ramp(v * sy) * ramp((h - v) * sy);
            if (coverage <= 0) continue;
            row[i] = toWord(sampleAt(source, u, v), coverage);
        }
    }
    return out;
}

namespace {

// The rows and columns holding a pixel whose alpha is not 0; right < 0 when there is none.
struct VisibleBounds {
    // All four bounds are inclusive.
    int left, right, top, bottom;
    bool whole(const ArgbPixels& p) const {
        return left == 0 && top == 0 && right == p.width - 1 && bottom == p.height - 1;
    }
};

VisibleBounds visibleBounds(const ArgbPixels& pixels) {
    int left = pixels.width, right = -1, top = pixels.height, bottom = -1;
    for (int y = 0; y < pixels.height; ++y) {
        const std::uint32_t* row = pixels.words.data() + static_cast<std::size_t>(y) * pixels.width;
        int first = 0;
        while (first < pixels.width && (row[first] >> 24) == 0) ++first;
        if (first == pixels.width) continue;
        // Needs no lower bound, because the scan from the left has already found a visible pixel
        // in this row.
        int last = pixels.width - 1;
        while ((row[last] >> 24) == 0) --last;
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, y);
        // Rows are visited downwards, so the latest visible one is the lowest.
        bottom = y;
    }
    return {left, right, top, bottom};
}

CroppedPixels copyVisible(const ArgbPixels& pixels, const VisibleBounds& bounds) {
    const auto [left, right, top, bottom] = bounds;
    CroppedPixels out;
    if (right < 0) return out;
    out.offsetX = left;
    out.offsetY = top;
    // Inclusive bounds need the + 1: columns 3 to 5 are 3 wide.
    out.pixels.width = right - left + 1;
    out.pixels.height = bottom - top + 1;
    out.pixels.words.resize(static_cast<std::size_t>(out.pixels.width) * out.pixels.height);
    for (int y = 0; y < out.pixels.height; ++y) {
        const std::uint32_t* from = pixels.words.data() + static_cast<std::size_t>(y + top) * pixels.width + left;
        std::copy(from, from + out.pixels.width,
                  out.pixels.words.data() + static_cast<std::size_t>(y) * out.pixels.width);
    }
    return out;
}

}  // namespace

CroppedPixels cropTransparent(const ArgbPixels& pixels) { return copyVisible(pixels, visibleBounds(pixels)); }

CroppedPixels cropTransparent(ArgbPixels&& pixels) {
    const VisibleBounds bounds = visibleBounds(pixels);
    // The test of right matters for a 0 x 0 picture: its bounds of 0 and -1 would satisfy whole()
    // although nothing is visible.
    if (bounds.right >= 0 && bounds.whole(pixels)) return {std::move(pixels), 0, 0};
    return copyVisible(pixels, bounds);
}

}  // namespace engine::sdl

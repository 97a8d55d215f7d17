#pragma once
// Resampling a picture through a rotation and scale on the CPU, for the software renderer's
// pre-transformed copies (see TransformedCopies): SDL's own software rotation and stretching
// redo the work on every draw and are several times slower than building a copy once.

#include "engine/core/Types.hpp"
#include "sdl/Pixels.hpp"

namespace engine::sdl {

// The `width` x `height` picture of `source` (straight-alpha ARGB) drawn through
// `sourceToOutput`, which maps source pixel coordinates ([0, w] x [0, h], pixel centres at
// +0.5) to output pixel coordinates and keeps the axes at right angles (rotation, scale,
// mirroring). Colours are filtered bilinearly with premultiplied weights (no dark fringes at
// transparent texels) and clamped to the edge; the source's outline is antialiased over one
// output pixel, so an outline that falls on pixel boundaries (quarter turns, whole-pixel
// sizes) stays crisp and exact. Output is straight alpha; pixels outside the outline are 0.
ArgbPixels transformPixels(const ArgbPixels& source, const Affine& sourceToOutput, int width, int height);

// Source pixels where they lie (a locked texture, say): `stride` words from one row to the next.
struct ArgbView {
    const std::uint32_t* words = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};
ArgbPixels transformPixels(const ArgbView& source, const Affine& sourceToOutput, int width, int height);

// The smallest rectangle of `pixels` holding every pixel whose alpha is not 0 (blending skips
// nothing, so a turned picture's transparent corners would cost as much as its content).
struct CroppedPixels {
    ArgbPixels pixels;  // empty (0 x 0) when every pixel is transparent
    int offsetX = 0, offsetY = 0;
};
CroppedPixels cropTransparent(const ArgbPixels& pixels);
// The same; a picture with nothing to crop keeps its buffer (no copy).
CroppedPixels cropTransparent(ArgbPixels&& pixels);

}  // namespace engine::sdl

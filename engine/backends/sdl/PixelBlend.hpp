#pragma once
// Blending a straight-alpha picture over 32-bit ARGB pixels on the CPU, the way SDL's software
// blitter does ("source over" with colour and alpha modulation), for the software renderer's
// pre-transformed copies drawn onto the offscreen surface (see TransformedCopies): SDL's
// modulating blitter costs several times more per pixel.

#include <cstdint>

#include "sdl/Pixels.hpp"

namespace engine::sdl {

// A target of `width` x `height` ARGB words, `pitchWords` words per row.
struct PixelTarget {
    std::uint32_t* words;
    int width, height, pitchWords;
};

// Blends `source` with its top-left pixel at (x, y), clipped to the target. Every channel of
// the source is multiplied by `modulate` (r, g, b, a in 0..255, as SDL's colour and alpha mods)
// first; the result is dst = src * srcAlpha + dst * (1 - srcAlpha) for colours and
// dstAlpha = srcAlpha + dstAlpha * (1 - srcAlpha).
void blendOver(const PixelTarget& target, int x, int y, const ArgbPixels& source, const std::uint8_t modulate[4]);

}  // namespace engine::sdl

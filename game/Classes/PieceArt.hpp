#pragma once
// The pictures of one piece, made once when the puzzle is built: the piece's rectangle cut
// from the level picture with its mask as alpha, its outline under the same mask, each also
// shrunk beforehand to the exact pixel size it shows at in the trays and on the board.
//
// Cutting on the processor once costs less than a masked layer rastered offscreen per piece,
// and drawing a picture at its own pixel size is the renderer's fast path (a scaled copy is
// the software renderer's slow one).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Types.hpp"
#include "engine/display/PixelImage.hpp"

namespace PieceArt {

// The rectangle `pixels` of `picture`, its alpha multiplied by the luminance of `mask`
// (centred on the rectangle; outside the mask nothing shows). Without a mask the whole
// rectangle shows.
engine::PixelImage cut(const engine::PixelImage& picture, const engine::Rect& pixels, const engine::PixelImage* mask);
// Multiplies the alpha of `image` by the luminance of `mask`, both centred on each other.
void applyMask(engine::PixelImage& image, const engine::PixelImage* mask);
// `image` averaged down to `width` x `height` pixels (alpha-weighted, so edges do not darken),
// shown at `pixelsPerUnit`. A size not smaller than the image's returns it unchanged.
engine::PixelImage shrink(const engine::PixelImage& image, int width, int height, float pixelsPerUnit);
// Draws `top` over `base` (same size, straight alpha).
void over(engine::PixelImage& base, const engine::PixelImage& top);
// The piece's shape over a w x h rectangle, one byte a pixel: the mask's luminance centred on
// it, or all shown without a mask. For hit tests.
std::vector<std::uint8_t> shape(const engine::PixelImage* mask, int w, int h);

// All the pictures of one piece.
struct Parts {
    engine::PixelImage face;                     // cut with the mask
    std::optional<engine::PixelImage> outline;   // under the same mask
    std::vector<std::uint8_t> shape;             // see shape()
    std::optional<engine::PixelImage> trayCopy;  // face and outline, shrunk to the tray's size
};
// The parts of the piece at `frame` (pixels of `picture`) with its mask and outline (either may
// be absent); the tray copy is shrunk by `trayFactor` (pixels shown per picture pixel), and
// left out from 0.999 on. Pixel work alone: a board makes its pieces' parts on several threads.
Parts makeParts(const engine::PixelImage& picture, const engine::Rect& frame, const engine::PixelImage* mask,
                std::optional<engine::PixelImage> outline, float trayFactor);

}  // namespace PieceArt

#pragma once
// Shrinking a picture in memory, for pictures that are always shown much smaller than their
// files are (see Graphics::loadImageForWidth).

#include "engine/display/PixelImage.hpp"

namespace engine {

// `image` reduced to `width` x `height` pixels (each at most the image's own size; larger
// values are clamped to it): every output pixel is the average of the source area it covers,
// partly covered source pixels weighted by their share, with premultiplied alpha (a transparent
// pixel's colour does not bleed into its neighbours). pixelsPerUnit is scaled by the width's
// ratio, so the picture keeps its size in content units. An empty image or size gives an
// empty image.
PixelImage downscaled(const PixelImage& image, int width, int height);

}  // namespace engine

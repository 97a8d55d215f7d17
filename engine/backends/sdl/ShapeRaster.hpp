#pragma once
// Rasters shapes that the renderer cannot draw itself, with cairo's antialiasing.

#include "engine/core/Types.hpp"
#include "sdl/Pixels.hpp"

namespace engine::sdl {

// A rounded rectangle of `size` (content units) at `scale` pixels per unit into a picture of
// pixelWidth x pixelHeight whose pixel (0, 0) lies `margin` units up and left of the shape's
// corner. Fill and stroke (centred on the edge) with straight alpha; alpha 0 paints nothing.
ArgbPixels rasterRoundedRect(int pixelWidth, int pixelHeight, float scale, float margin, Vec2 size, float radius,
                             const Color& fill, const Color& stroke, float strokeWidth);

}  // namespace engine::sdl

#include "engine/display/Canvas.hpp"

#include <cmath>

namespace engine {

float rasterScaleFor(const Affine& t) {
    const float s = std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
    if (!(s > 1e-6f) || !std::isfinite(s)) return 0;
    // Quarter-octave steps; the small bias keeps exact powers of two (1, 2, 0.5) on their step.
    const float steps = std::ceil(std::log2(s) * 4.0f - 1e-3f);
    return std::exp2(steps / 4.0f);
}

bool Canvas::reaches(const Affine&, Vec2) const { return true; }

bool Canvas::holdsBackLoading(Image&) { return false; }
void Canvas::drawAsOnePicture(float alpha, const LayerContent& content) { content(*this, alpha); }

}  // namespace engine

/*
 * Passes its size, radius and style to the canvas as one call.
 */
#include "engine/display/RoundedRect.hpp"

namespace engine {

void RoundedRect::draw(Canvas& canvas, const Affine& toScreen, float opacity) const {
    canvas.drawRoundedRect(toScreen, {width(), height()}, m_radius, m_style, opacity);
}

}  // namespace engine

#include "engine/display/Rectangle.hpp"

namespace engine {

void Rectangle::draw(Canvas& canvas, const Affine& toScreen, float opacity) const {
    const float w = width(), h = height();
    if (m_style.fill.a > 0) canvas.fillRect(toScreen, {0, 0, w, h}, m_style.fill, opacity);
    const float s = m_style.strokeWidth;
    if (s <= 0 || m_style.stroke.a <= 0) return;
    // Four bands centred on the edges; the side bands leave the corners to the top and bottom
    // ones so a translucent stroke is not painted twice there.
    const float half = s / 2;
    canvas.fillRect(toScreen, {-half, -half, w + s, s}, m_style.stroke, opacity);
    canvas.fillRect(toScreen, {-half, h - half, w + s, s}, m_style.stroke, opacity);
    if (h > s) {
        canvas.fillRect(toScreen, {-half, half, s, h - s}, m_style.stroke, opacity);
        canvas.fillRect(toScreen, {w - half, half, s, h - s}, m_style.stroke, opacity);
    }
}

}  // namespace engine

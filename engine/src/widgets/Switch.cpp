/*
 * Draws a two-state toggle as a pill-shaped track with a round knob on it, and flips it on each
 * release. The two shapes are made once, in the constructor; later changes of state or size go
 * through arrange(), which works out positions, radii and the track colour again from m_on and the
 * current size.
 */
#include "engine/widgets/Switch.hpp"

#include <algorithm>

namespace engine::widgets {

Switch::Switch(Input& input, const Theme& theme, bool on, float width, float height)
    : PressControl(input, width, height), m_colors(theme.colors), m_on(on) {
    m_track = add<RoundedRect>(width, height, height / 2);
    m_track->setStrokeColor(m_colors.knobStroke);
    m_track->setStrokeWidth(theme.sizes.strokeWidth);
    m_knob = add<RoundedRect>(height, height, height / 2);
    m_knob->setFillColor(m_colors.switchKnob);
    m_knob->setStrokeColor(m_colors.knobStroke);
    m_knob->setStrokeWidth(theme.sizes.strokeWidth);
    arrange();
}

void Switch::setOn(bool on) {
    m_on = on;
    arrange();
}

void Switch::showPressed(bool pressed) {
    // A pressed knob swells a little, as a finger pushing on it.
    m_knob->xScale = m_knob->yScale = pressed ? 1.08f : 1.0f;
}

// Reports the new state after the knob has moved. setOn() called directly does not run onChange.
void Switch::released() {
    setOn(!m_on);
    if (onChange) onChange(m_on);
}

void Switch::sizeChanged() { arrange(); }

void Switch::arrange() {
    const float w = width(), h = height();
    // The gap is an eighth of the height, capped at 3: height 16 gives a gap of 2 and a knob of
    // 12, height 40 gives 3 and 34.
    const float inset = std::min(3.0f, h / 8);
    const float knob = h - 2 * inset;
    m_track->setSize(w, h);
    m_track->setCornerRadius(h / 2);
    m_track->anchorX = m_track->anchorY = 0;
    m_track->setFillColor(m_on ? m_colors.switchOnFill : m_colors.switchOffFill);
    m_knob->setSize(knob, knob);
    m_knob->setCornerRadius(knob / 2);
    m_knob->anchorX = m_knob->anchorY = 0.5f;
    m_knob->x = m_on ? w - inset - knob / 2 : inset + knob / 2;
    m_knob->y = h / 2;
}

}  // namespace engine::widgets

#include "engine/widgets/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace engine::widgets {

namespace {
SliderRange ordered(SliderRange r) {
    if (r.max < r.min) std::swap(r.min, r.max);
    if (r.step < 0) r.step = -r.step;
    return r;
}
}  // namespace

Slider::Slider(Input& input, const Theme& theme, SliderRange range, float width, float height)
    : Widget(width, height), m_input(input), m_range(ordered(range)) {
    m_track = add<RoundedRect>(width, height / 3, height / 6);
    m_track->setFillColor(theme.colors.sliderTrack);
    m_fill = add<RoundedRect>(0, height / 3, height / 6);
    m_fill->setFillColor(theme.colors.sliderFill);
    m_knob = add<RoundedRect>(height, height, height / 2);
    m_knob->setFillColor(theme.colors.sliderKnob);
    m_knob->setStrokeColor(theme.colors.knobStroke);
    m_knob->setStrokeWidth(theme.sizes.strokeWidth);
    m_value = normalise(m_range.value);
    setTouchHandler([this](const TouchEvent& event) { return onTouch(event); });
    arrange();
}

void Slider::setValue(double value) {
    m_value = normalise(value);
    arrange();
}

double Slider::normalise(double value) const {
    double v = std::clamp(value, m_range.min, m_range.max);
    if (m_range.step > 0) {
        // Halfway values go up, even when the division lands a hair below the half.
        v = m_range.min + std::round((v - m_range.min) / m_range.step + 1e-9) * m_range.step;
        // The last whole step may lie short of max; never step past it.
        if (v > m_range.max + 1e-9) v -= m_range.step;
    }
    return v;
}

// The knob's centre travels from half a knob in from the left end to half a knob in from the
// right end, so the knob never hangs over the slider's ends.
double Slider::valueAt(Vec2 contentPoint) const {
    const float knob = height();
    const float travel = std::max(1.0f, width() - knob);
    const float local = contentToLocal(contentPoint).x - knob / 2;
    const double t = std::clamp(static_cast<double>(local / travel), 0.0, 1.0);
    return normalise(m_range.min + t * (m_range.max - m_range.min));
}

bool Slider::onTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::began) {
        if (m_touch) return true;
        m_touch = event.id;
        m_input.setFocus(this, event.id);
    } else if (!m_touch || *m_touch != event.id) {
        return false;
    }
    if (event.phase == TouchPhase::ended || event.phase == TouchPhase::cancelled) {
        m_touch.reset();
        if (event.phase == TouchPhase::cancelled) return true;
    }
    const double v = valueAt(event.position);
    if (v != m_value) {
        m_value = v;
        arrange();
        if (onChange) onChange(m_value);
    }
    return true;
}

void Slider::sizeChanged() { arrange(); }

void Slider::arrange() {
    const float w = width(), h = height();
    const float knob = h;
    const double span = m_range.max - m_range.min;
    const float t = span > 0 ? static_cast<float>((m_value - m_range.min) / span) : 0.0f;
    const float knobX = knob / 2 + t * std::max(0.0f, w - knob);
    for (RoundedRect* bar : {m_track, m_fill}) {
        bar->anchorX = 0;
        bar->anchorY = 0.5f;
        bar->x = 0;
        bar->y = h / 2;
        bar->setCornerRadius(h / 6);
    }
    m_track->setSize(w, h / 3);
    m_fill->setSize(knobX, h / 3);
    m_knob->setSize(knob, knob);
    m_knob->setCornerRadius(knob / 2);
    m_knob->x = knobX;
    m_knob->y = h / 2;
}

}  // namespace engine::widgets

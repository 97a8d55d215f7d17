#pragma once
// A slider: a horizontal track with a knob; the value runs from `min` at the left end to `max`
// at the right end, in whole steps of `step` from `min` (a step of 0 gives every value).
//
// A finger that goes down on the slider takes the touch's focus and puts the knob under it;
// the knob follows the finger until it lifts, even off the slider. Every change of value made
// by the finger calls onChange with the new value (not a move that keeps the value). setValue()
// changes the value without calling onChange. Values are clamped to [min, max].

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/display/RoundedRect.hpp"
#include "engine/input/Input.hpp"
#include "engine/widgets/Theme.hpp"
#include "engine/widgets/Widget.hpp"

namespace engine::widgets {

struct SliderRange {
    double min = 0;
    double max = 1;
    double step = 0;   // 0: continuous
    double value = 0;  // the starting value (clamped and stepped)
};

class Slider : public Widget {
public:
    // Colours from `theme` (copied); size in content units. A range with max < min is turned
    // round.
    Slider(Input& input, const Theme& theme, SliderRange range, float width, float height);

    double value() const { return m_value; }
    void setValue(double value);
    double minimum() const { return m_range.min; }
    double maximum() const { return m_range.max; }
    double step() const { return m_range.step; }

    std::function<void(double value)> onChange;

    const char* typeName() const override { return "slider"; }

protected:
    void sizeChanged() override;

private:
    bool onTouch(const TouchEvent& event);
    double valueAt(Vec2 contentPoint) const;
    double normalise(double value) const;
    void arrange();

    Input& m_input;
    SliderRange m_range;
    double m_value = 0;
    std::optional<std::int64_t> m_touch;
    RoundedRect* m_track;
    RoundedRect* m_fill;
    RoundedRect* m_knob;
};

}  // namespace engine::widgets

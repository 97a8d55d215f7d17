#pragma once
// An on/off switch: a rounded track with a round knob, on the right and in the "on" colour
// when on. A release over the switch (see PressControl) flips it and then calls onChange with
// the new state; setOn() changes it without calling onChange.

#include <functional>

#include "engine/display/RoundedRect.hpp"
#include "engine/widgets/PressControl.hpp"
#include "engine/widgets/Theme.hpp"

namespace engine::widgets {

class Switch : public PressControl {
public:
    // Colours from `theme` (copied); size in content units.
    Switch(Input& input, const Theme& theme, bool on, float width, float height);

    bool isOn() const { return m_on; }
    // Sets the state; onChange does not run.
    void setOn(bool on);

    // Runs after a touch flipped the switch, with the new state.
    std::function<void(bool on)> onChange;

    const char* typeName() const override { return "switch"; }

protected:
    void showPressed(bool pressed) override;
    void released() override;
    void sizeChanged() override;

private:
    void arrange();

    ThemeColors m_colors;
    RoundedRect* m_track;
    RoundedRect* m_knob;
    bool m_on;
};

}  // namespace engine::widgets

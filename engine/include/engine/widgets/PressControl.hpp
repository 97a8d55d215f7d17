#pragma once
// The touch logic shared by buttons and switches: press, follow the finger, act on release.
//
//   began      on the control (enabled): it takes the touch's focus and shows pressed;
//   moved      pressed while the finger is over the control, normal while it is off it;
//              inside a scroll view that can scroll along the movement, a finger that moves
//              more than handOverDistance from where the touch began hands the touch to the
//              view (ScrollView::takeFocus): the control shows normal and never acts;
//   ended      over the control: it shows normal and acts (released()); elsewhere it only
//              shows normal;
//   cancelled  shows normal, never acts.
// Every phase of a touch the control pressed is consumed. A disabled control, or a touch that
// began elsewhere, is left to the objects beneath. Only one touch presses it at a time.

#include <cstdint>
#include <optional>

#include "engine/input/Input.hpp"
#include "engine/widgets/Widget.hpp"

namespace engine::widgets {

class ScrollView;

class PressControl : public Widget {
public:
    // `input` must outlive the control (the Engine's does).
    PressControl(Input& input, float width, float height);

    bool isPressed() const { return m_pressed; }
    bool isEnabled() const { return m_enabled; }
    // A disabled control ignores touches; disabling it while pressed drops the press.
    void setEnabled(bool enabled);

    // Content units the finger may move, along an axis a surrounding scroll view scrolls,
    // before the view takes the touch; default Input::kTapSlop (10).
    float handOverDistance = Input::kTapSlop;

    // The nearest scroll view among the ancestors, or null.
    ScrollView* enclosingScrollView() const;

protected:
    // The finger went down on the control (before the pressed look shows).
    virtual void pressBegan() {}
    // The look: pressed (finger down and over the control) or normal.
    virtual void showPressed(bool pressed) { (void)pressed; }
    // The finger lifted over the control.
    virtual void released() = 0;

private:
    bool onTouch(const TouchEvent& event);
    bool onMoved(const TouchEvent& event);
    void setPressedLook(bool pressed);
    void dropTouch();

    Input& m_input;
    std::optional<std::int64_t> m_touch;  // the touch that pressed the control
    bool m_pressed = false;               // shown pressed
    bool m_enabled = true;
};

}  // namespace engine::widgets

/*
 * Turns the events of one finger into a press. m_touch holds that finger's id from `began` until
 * it lifts, is cancelled, the control is disabled, or an enclosing scroll view takes over; events
 * of other fingers never change the press. The pressed look follows whether the finger is inside,
 * and released() runs just when it lifts inside.
 */
#include "engine/widgets/PressControl.hpp"

#include <cmath>

#include "engine/widgets/ScrollView.hpp"

namespace engine::widgets {

PressControl::PressControl(Input& input, float width, float height) : Widget(width, height), m_input(input) {
    setTouchHandler([this](const TouchEvent& event) { return onTouch(event); });
}

void PressControl::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!enabled && m_touch) {
        // The focus is given up first, because dropTouch() clears the id needed here. released()
        // is not called.
        m_input.setFocus(nullptr, *m_touch);
        dropTouch();
    }
}

ScrollView* PressControl::enclosingScrollView() const {
    for (Group* p = parent(); p; p = p->parent())
        if (auto* view = dynamic_cast<ScrollView*>(p)) return view;
    return nullptr;
}

bool PressControl::onTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::began) {
        // A second finger during a press is consumed without effect; an idle disabled control
        // reports the touch as unhandled.
        if (!m_enabled || m_touch) return m_touch.has_value();
        m_touch = event.id;
        m_input.setFocus(this, event.id);
        pressBegan();
        setPressedLook(true);
        return true;
    }
    if (!m_touch || *m_touch != event.id) return false;
    switch (event.phase) {
        case TouchPhase::moved: return onMoved(event);
        case TouchPhase::ended: {
            const bool inside = containsContentPoint(event.position);
            // The press is over before released() runs, so a handler that disables the control
            // finds no touch left to drop.
            dropTouch();
            if (inside) released();
            return true;
        }
        default:  // cancelled
            dropTouch();
            return true;
    }
}

bool PressControl::onMoved(const TouchEvent& event) {
    ScrollView* view = enclosingScrollView();
    const float dx = std::abs(event.position.x - event.start.x);
    const float dy = std::abs(event.position.y - event.start.y);
    // Distance counts just along an axis the view can scroll: a sideways drag in a vertical list
    // stays a press.
    if (view && ((dx > handOverDistance && view->canScrollHorizontally()) ||
                 (dy > handOverDistance && view->canScrollVertically()))) {
        dropTouch();
        view->takeFocus(event);
        return true;
    }
    setPressedLook(containsContentPoint(event.position));
    return true;
}

void PressControl::setPressedLook(bool pressed) {
    if (pressed == m_pressed) return;
    m_pressed = pressed;
    showPressed(pressed);
}

void PressControl::dropTouch() {
    m_touch.reset();
    setPressedLook(false);
}

}  // namespace engine::widgets

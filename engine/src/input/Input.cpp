// Input service: touch bookkeeping, delivery to objects and listeners, focus, hand-over, keys.
//
// Sections: event entry points; delivery of one touch event; taps; focus and hand-over; keys.

#include "engine/input/Input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Loop.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/display/Group.hpp"
#include "engine/input/HitTest.hpp"

namespace engine {

namespace {

bool endsTouch(TouchPhase phase) { return phase == TouchPhase::ended || phase == TouchPhase::cancelled; }

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::vector<Handle<DisplayObject>> handlesOf(const std::vector<DisplayObject*>& objects) {
    return {objects.begin(), objects.end()};
}

}  // namespace

Input::Input(Loop& loop, Group& stage, std::function<void()> afterEvent)
    : m_loop(loop), m_stage(stage), m_afterEvent(std::move(afterEvent)) {}

// --- Event entry points ---

// Counts nested deliveries (a handler that injects an event, a hand-over run after an event)
// so that hand-overs and the after-event step run once the outermost delivery is over; freeing
// removed objects earlier would pull them from under a handler that is still running.
class Input::DispatchScope {
public:
    explicit DispatchScope(Input& input) : m_input(input) { ++m_input.m_depth; }
    ~DispatchScope() {
        if (--m_input.m_depth == 0) m_input.finishOutermostEvent();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    Input& m_input;
};

void Input::finishOutermostEvent() {
    runHandOvers();
    if (m_afterEvent) m_afterEvent();
}

bool Input::touch(TouchEvent event) {
    DispatchScope scope(*this);
    if (!acceptTouch(event)) return false;
    return deliverTouch(event);
}

void Input::cancelAllTouches() {
    std::vector<std::int64_t> ids;
    for (const auto& [id, state] : m_touches) ids.push_back(id);
    for (const std::int64_t id : ids) {
        const auto it = m_touches.find(id);
        if (it == m_touches.end()) continue;
        touch({.phase = TouchPhase::cancelled, .id = id, .position = it->second.position});
    }
}

// Updates the touch records for `event` and stamps it; false when the event is to be ignored.
bool Input::acceptTouch(TouchEvent& event) {
    event.time = m_loop.now();
    event.target = nullptr;
    if (event.phase == TouchPhase::began) {
        if (const auto old = m_touches.find(event.id); old != m_touches.end()) {
            TouchEvent cancel{.phase = TouchPhase::cancelled,
                              .id = event.id,
                              .position = old->second.position,
                              .start = old->second.start,
                              .time = event.time};
            deliverTouch(cancel);
        }
        // Refused touches leave no record, so their later phases are ignored as unknown.
        if (!m_multitouch && !m_touches.empty()) return false;
        m_touches[event.id] = TouchState{.start = event.position, .position = event.position};
        event.start = event.position;
        return true;
    }
    const auto it = m_touches.find(event.id);
    if (it == m_touches.end()) return false;
    it->second.position = event.position;
    event.start = it->second.start;
    return true;
}

// --- Delivery of one touch event ---

// Delivers an accepted event: to the focus holder or down the hit objects, then to the runtime
// listeners, then the tap; finally forgets an ended touch.
bool Input::deliverTouch(TouchEvent& event) {
    const auto it = m_touches.find(event.id);
    if (it == m_touches.end()) return false;
    bool consumed = false;
    if (DisplayObject* holder = liveFocus(it->second)) {
        consumed = callTouchHandler(*holder, event);
        event.target = consumed ? holder : nullptr;
    } else {
        const auto hits = hitObjects(m_stage, event.position);
        if (event.phase == TouchPhase::began) it->second.underStart = handlesOf(hits);
        consumed = deliverToObjects(event, hits);
    }
    // Handlers may have ended this touch meanwhile (cancelAllTouches, an injected event).
    if (m_touches.count(event.id) == 0) return consumed;
    notifyTouchListeners(event);
    finishTouch(event);
    return consumed;
}

bool Input::deliverToObjects(TouchEvent& event, const std::vector<DisplayObject*>& hits) {
    // Handles, taken before any handler runs, notice objects that a handler removes.
    for (const Handle<DisplayObject>& handle : handlesOf(hits)) {
        DisplayObject* object = handle.get();
        if (!object || !onStage(object)) continue;
        if (callTouchHandler(*object, event)) {
            event.target = object;
            return true;
        }
        if (handOverPending(event.id)) break;
    }
    event.target = nullptr;
    return false;
}

bool Input::callTouchHandler(DisplayObject& object, TouchEvent& event) {
    // A copy: the handler may replace or clear itself while it runs.
    const DisplayObject::TouchHandler handler = object.touchHandler();
    if (!handler) return false;
    TouchEvent delivered = event;
    delivered.target = &object;
    bool consumed = true;  // stays so when the handler throws: the event goes no further
    m_loop.guard([&] { consumed = handler(delivered); });
    return consumed;
}

void Input::notifyTouchListeners(const TouchEvent& event) {
    m_touchListeners.visitNewestFirst([&](const TouchListener& listener) {
        bool threw = true;
        m_loop.guard([&] {
            listener(event);
            threw = false;
        });
        return threw;
    });
}

void Input::finishTouch(const TouchEvent& event) {
    if (!endsTouch(event.phase)) return;
    const auto it = m_touches.find(event.id);
    if (it == m_touches.end()) return;
    const TouchState state = std::move(it->second);
    m_touches.erase(it);
    if (event.phase == TouchPhase::ended) deliverTap(event, state);
}

// --- Taps ---

void Input::deliverTap(const TouchEvent& event, const TouchState& state) {
    if (!state.canTap || distance(event.position, state.start) > kTapSlop) return;
    const auto underEnd = handlesOf(hitObjects(m_stage, event.position));
    for (const Handle<DisplayObject>& handle : underEnd) {
        DisplayObject* object = handle.get();
        if (!object || !onStage(object)) continue;
        const bool wasUnderStart = std::any_of(state.underStart.begin(), state.underStart.end(),
                                               [&](const auto& h) { return h.get() == object; });
        const DisplayObject::TapHandler handler = object->tapHandler();
        if (!wasUnderStart || !handler) continue;
        TouchEvent tap = event;
        tap.target = object;
        bool consumed = true;
        m_loop.guard([&] { consumed = handler(tap); });
        if (consumed) return;
    }
}

// --- Focus and hand-over ---

void Input::setFocus(DisplayObject* object, std::int64_t touchId) {
    const auto it = m_touches.find(touchId);
    if (it != m_touches.end()) it->second.focus = Handle<DisplayObject>(object);
}

void Input::clearFocus() {
    for (auto& [id, state] : m_touches) state.focus = {};
}

DisplayObject* Input::focus(std::int64_t touchId) const {
    const auto it = m_touches.find(touchId);
    return it == m_touches.end() ? nullptr : liveFocus(it->second);
}

DisplayObject* Input::liveFocus(const TouchState& state) const {
    DisplayObject* holder = state.focus.get();
    return holder && onStage(holder) ? holder : nullptr;
}

bool Input::onStage(const DisplayObject* object) const {
    while (object && object != &m_stage) object = object->parent();
    return object == &m_stage;
}

void Input::handOver(const TouchEvent& event, DisplayObject& receiver) {
    const auto it = m_touches.find(event.id);
    if (it == m_touches.end()) return;
    DisplayObject* giver = event.target ? event.target : liveFocus(it->second);
    m_handOvers.push_back({event.id, Handle<DisplayObject>(giver), Handle<DisplayObject>(&receiver)});
    if (m_depth == 0) finishOutermostEvent();  // asked outside any delivery: hand over now
}

bool Input::handOverPending(std::int64_t id) const {
    return std::any_of(m_handOvers.begin(), m_handOvers.end(), [id](const auto& h) { return h.id == id; });
}

void Input::runHandOvers() {
    // A receiver may hand the touch on again from its "began"; those queue up behind.
    while (!m_handOvers.empty()) {
        const PendingHandOver next = m_handOvers.front();
        m_handOvers.erase(m_handOvers.begin());
        ++m_depth;
        performHandOver(next);
        --m_depth;
    }
}

void Input::performHandOver(const PendingHandOver& handOver) {
    auto it = m_touches.find(handOver.id);
    DisplayObject* receiver = handOver.receiver.get();
    if (it == m_touches.end() || !receiver || !onStage(receiver)) return;
    it->second.canTap = false;
    const Vec2 position = it->second.position;
    DisplayObject* giver = handOver.giver.get();
    if (giver && giver != receiver && onStage(giver)) {
        TouchEvent cancel{.phase = TouchPhase::cancelled,
                          .id = handOver.id,
                          .position = position,
                          .start = it->second.start,
                          .time = m_loop.now()};
        callTouchHandler(*giver, cancel);
        it = m_touches.find(handOver.id);
        if (it == m_touches.end()) return;
    }
    it->second.start = position;
    it->second.focus = Handle<DisplayObject>(receiver);
    TouchEvent began{
        .phase = TouchPhase::began, .id = handOver.id, .position = position, .start = position, .time = m_loop.now()};
    callTouchHandler(*receiver, began);
}

Subscription Input::addTouchListener(TouchListener listener, Lifetime::Watch owner) {
    return m_touchListeners.add(std::move(listener), owner);
}

// --- Keys ---

Subscription Input::addKeyListener(KeyListener listener, Lifetime::Watch owner) {
    return m_keyListeners.add(std::move(listener), owner);
}

bool Input::key(const KeyEvent& event) {
    DispatchScope scope(*this);
    return m_keyListeners.visitNewestFirst([&](const KeyListener& listener) {
        bool consumed = true;  // a listener that throws stops the key
        m_loop.guard([&] { consumed = listener(event); });
        return consumed;
    });
}

}  // namespace engine

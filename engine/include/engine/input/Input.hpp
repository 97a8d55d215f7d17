#pragma once
// The input service: touches and keys, delivered to display objects and runtime listeners.
// The Engine owns one; backends and tests feed it with touch() and key().
//
// Touch delivery, for each event of a touch:
//  - When an object holds the focus of that touch (setFocus), only that object gets it.
//  - Otherwise the objects under the touch are visited from the top down (see HitTest.hpp for
//    the order and the visibility rule); each one with a touch handler is called with
//    `event.target` set to it, until a handler answers true (the touch is consumed).
//  - Then every runtime touch listener sees the event, newest first, with `target` set to the
//    object that consumed it (null when none did).
//  - After an "ended", a tap goes to the objects under the end point that were also under the
//    start point, top down, when the touch moved less than kTapSlop from its start; their tap
//    handlers are called until one answers true. A cancelled or handed-over touch never taps.
//  - After "ended" or "cancelled" the touch is forgotten and its focus released.
//
// Every handler and listener runs through Loop::guard: what it throws is reported through the
// unhandled-error hook and stops the delivery of that event (as if it had consumed it). After
// each outermost event the Engine's after-event step runs, which frees removed objects; so an
// object may remove itself, or anything else, from inside its handler. Objects removed during
// a delivery (or taken off the stage with an ancestor) are skipped for the rest of it.
//
// The engine stamps events: `time` becomes the loop time, `start` the point where the touch
// began (or where it was handed over), whatever the backend filled in.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Events.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Subscription.hpp"
#include "engine/input/ListenerList.hpp"

namespace engine {

class DisplayObject;
class Group;
class Loop;

class Input {
public:
    // Farthest a touch may move from its start, in content units, and still count as a tap.
    static constexpr float kTapSlop = 10;

    // `stage` is the root that touches are hit-tested against; `afterEvent` runs after each
    // outermost delivered event. Both, and `loop`, must outlive the service.
    Input(Loop& loop, Group& stage, std::function<void()> afterEvent);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- Touches ---
    // Delivers one touch event; returns true when an object consumed it. A "began" for a
    // touch id that is already down first cancels the old touch. Phases of an unknown id (a
    // touch that never began, or one refused while multitouch is off) are ignored.
    bool touch(TouchEvent event);
    // Cancels every touch that is down: each focus holder gets "cancelled" (as the backend
    // does when the window loses the pointer or the app is suspended).
    void cancelAllTouches();
    bool isTouchDown(std::int64_t touchId) const { return m_touches.count(touchId) != 0; }
    std::size_t touchesDown() const { return m_touches.size(); }

    // Sends every later phase of touch `touchId` to `object` only, until the touch ends or is
    // cancelled, focus is set again, or the object is destroyed or leaves the stage. Null
    // releases the focus. Ignored when the touch is not down.
    void setFocus(DisplayObject* object, std::int64_t touchId);
    // Releases the focus of every touch.
    void clearFocus();
    // The object holding touch `touchId`, or null.
    DisplayObject* focus(std::int64_t touchId) const;

    // Hands the touch of `event` to `receiver` (a scroll view taking over a drag): the giver
    // (`event.target`, or the focus holder when the event has no target) gets "cancelled",
    // then `receiver` gets "began" at the touch's current point, which becomes the touch's
    // start, and holds the focus from then on whatever it answers. These two events go to
    // those objects only (listeners see the touch's own events). The touch no longer taps.
    // Called from inside a handler, this happens once the event being delivered is over, and
    // that event goes no further down. Ignored when the touch is no longer down.
    void handOver(const TouchEvent& event, DisplayObject& receiver);

    // Multitouch off (the default): while a touch is down, touches of other ids are ignored
    // entirely, up to their end. Switching it off leaves touches already down running.
    void setMultitouch(bool enabled) { m_multitouch = enabled; }
    bool multitouch() const { return m_multitouch; }

    // A listener that sees every delivered touch event (see the delivery order above).
    using TouchListener = std::function<void(const TouchEvent&)>;
    Subscription addTouchListener(TouchListener listener, Lifetime::Watch owner = {});

    // --- Keys ---
    // A key listener answers true to consume the key. Listeners are called newest first and
    // the first that consumes it stops the others.
    using KeyListener = std::function<bool(const KeyEvent&)>;
    Subscription addKeyListener(KeyListener listener, Lifetime::Watch owner = {});
    // Delivers a key; returns true when a listener consumed it. An unconsumed "back" is the
    // backend's to act on (on a phone it leaves the game).
    bool key(const KeyEvent& event);

private:
    struct TouchState {
        Vec2 start;
        Vec2 position;
        Handle<DisplayObject> focus;
        std::vector<Handle<DisplayObject>> underStart;  // for taps
        bool canTap = true;
    };
    struct PendingHandOver {
        std::int64_t id;
        Handle<DisplayObject> giver;
        Handle<DisplayObject> receiver;
    };
    class DispatchScope;

    void finishOutermostEvent();
    bool acceptTouch(TouchEvent& event);
    bool deliverTouch(TouchEvent& event);
    bool deliverToObjects(TouchEvent& event, const std::vector<DisplayObject*>& hits);
    bool callTouchHandler(DisplayObject& object, TouchEvent& event);
    void notifyTouchListeners(const TouchEvent& event);
    void deliverTap(const TouchEvent& event, const TouchState& state);
    void finishTouch(const TouchEvent& event);
    void runHandOvers();
    void performHandOver(const PendingHandOver& handOver);
    bool handOverPending(std::int64_t id) const;
    bool onStage(const DisplayObject* object) const;
    DisplayObject* liveFocus(const TouchState& state) const;

    Loop& m_loop;
    Group& m_stage;
    std::function<void()> m_afterEvent;
    bool m_multitouch = false;
    int m_depth = 0;  // nesting of deliveries: the after-event step runs only at depth 0
    std::map<std::int64_t, TouchState> m_touches;
    std::vector<PendingHandOver> m_handOvers;
    ListenerList<void(const TouchEvent&)> m_touchListeners;
    ListenerList<bool(const KeyEvent&)> m_keyListeners;
};

}  // namespace engine

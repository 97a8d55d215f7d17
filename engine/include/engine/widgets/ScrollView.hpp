#pragma once
// A scroll view: a window of width x height onto a larger content, moved by the finger.
//
// Layout. The view's origin is its top-left corner (x, y; no anchor, as for any group). What
// is put into the view with insert()/add() goes into its content group, whose position is the
// content position: (0, 0) shows the content's top-left corner at the view's, and scrolling
// to the right end makes x negative. The content's size is the larger of the option's
// scrollWidth/scrollHeight and the right/bottom edge of what it holds, plus the free space
// rightPadding/bottomPadding after it. The ends the content can rest at are
//   x in [min(0, width - contentWidth), 0], and likewise y.
// Content is not clipped (the canvas has no clipping): what lies outside the view still
// draws and takes touches. There is no scroll bar.
//
// Touch. A finger that goes down on the view (on nothing inside that consumes it) takes the
// touch's focus and drags the content along the axes that scroll (enabled by the options and
// not locked). Past an end the content follows the finger with growing resistance (when
// bounce is on; otherwise it stops at the end). When the finger lifts the content
//   - springs back to the end it is past, in kBounceTime ms;
//   - or coasts on with the finger's speed over the last kVelocityWindow ms, slowing by a
//     factor e every kDecelerationTime ms, and when it runs past an end it brakes there and
//     springs back;
//   - or, too slow for either, stops where it is.
// A child that wants to let a drag scroll the view (a tile that sees the finger move far)
// calls takeFocus(event): the child gets "cancelled" and the view carries on from the
// finger's current point. A locked view (both axes) still consumes the touches on it but
// does not move. Touches of other fingers during a drag are ignored.
//
// Listeners (addScrollListener) see, in this order for one drag:
//   began   a drag begins (on the view or handed over);
//   moved   every change of the content position by the finger, coasting, springing back
//           or scrollTo;
//   ended   the finger lifted (or the touch was cancelled);
//   rest    the content stopped moving: at the end of coasting or springing back, at the end
//           of a scrollTo (after its onComplete), or right after "ended" when there is
//           nothing to do. Not after setContentPosition.
// Listener calls and callbacks run through Loop::guard.
//
// Ownership: motion runs on the loop's frames and belongs to the view: removing the view
// stops it without callbacks. While it moves the view keeps the loop busy (Loop::addActivity).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Loop.hpp"
#include "engine/display/Group.hpp"
#include "engine/display/Rectangle.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ListenerList.hpp"

namespace engine::widgets {

enum class ScrollAxis { horizontal, vertical, both };

struct ScrollViewOptions {
    float width = 320;  // the view's size, content units
    float height = 480;
    bool horizontal = true;  // whether the content scrolls sideways, default true
    bool vertical = true;    // whether it scrolls up and down, default true
    float scrollWidth = 0;   // the smallest content size; the content's own extent counts when larger
    float scrollHeight = 0;
    float rightPadding = 0;  // free space after the content, content units
    float bottomPadding = 0;
    bool bounce = true;               // resist and spring back past the ends; false: stop at them
    std::optional<Color> background;  // none (default): transparent
};

enum class ScrollPhase { began, moved, ended, rest };

struct ScrollEvent {
    ScrollPhase phase = ScrollPhase::moved;
    Vec2 contentPosition;
};

const char* toString(ScrollPhase phase);

class ScrollView : public Group {
public:
    static constexpr double kBounceTime = 400;        // ms to spring back to an end
    static constexpr double kDecelerationTime = 325;  // ms for the coasting speed to fall by e
    static constexpr double kVelocityWindow = 100;    // ms of finger movement that set the speed
    static constexpr double kMinFlingSpeed = 0.05;    // units per ms; slower releases just stop
    static constexpr double kStopSpeed = 0.01;        // units per ms; coasting ends below it
    static constexpr double kMaxSpeed = 6;            // units per ms

    // `loop` and `input` must outlive the view (the Engine's do).
    ScrollView(Loop& loop, Input& input, ScrollViewOptions options);
    ~ScrollView() override;

    // --- Content ---
    // Puts a child into the content group (on top, or at `index` within the content).
    template <class T>
    T* insert(std::unique_ptr<T> child) {
        return m_content->insert(std::move(child));
    }
    template <class T>
    T* insert(int index, std::unique_ptr<T> child) {
        return m_content->insert(index, std::move(child));
    }
    template <class T, class... Args>
    T* add(Args&&... args) {
        return m_content->add<T>(std::forward<Args>(args)...);
    }
    Group& content() { return *m_content; }
    const Group& content() const { return *m_content; }

    // The content's size as described above.
    Vec2 contentSize() const;
    void setScrollWidth(float width) { m_options.scrollWidth = width; }
    void setScrollHeight(float height) { m_options.scrollHeight = height; }

    // --- Position ---
    Vec2 contentPosition() const { return {m_content->x, m_content->y}; }
    // Jumps there at once, beyond the ends too (the next release brings it back). Stops any
    // motion and scrollTo without their callbacks; a drag in progress carries on from there.
    void setContentPosition(Vec2 position);
    // Moves the content to `position` over `timeMs` (out-quadratic), whatever the locks say,
    // then calls onComplete and the "rest" listeners. Replaces a scrollTo in progress (whose
    // onComplete then never runs) and stops coasting; a new drag on a scrolling axis, a
    // setContentPosition, or removing the view stops it without onComplete. The end is a loop
    // timer due exactly `timeMs` after the call (0: at the next loop step).
    void scrollTo(Vec2 position, double timeMs, std::function<void()> onComplete = {});

    // --- Locks and axes ---
    // Locks or unlocks scrolling by touch along `axis`. Does not stop motion under way.
    void setLocked(bool locked, ScrollAxis axis = ScrollAxis::both);
    bool isLocked(ScrollAxis axis = ScrollAxis::both) const;
    // Whether a finger can move the content along that axis now (enabled and not locked).
    bool canScrollHorizontally() const { return m_options.horizontal && !m_lockedX; }
    bool canScrollVertically() const { return m_options.vertical && !m_lockedY; }

    // --- Touch hand-over ---
    // Takes the touch of `event` from the child that holds it (see the note above). Ignored
    // when that touch is no longer down.
    void takeFocus(const TouchEvent& event);

    // --- State ---
    bool isDragging() const { return m_drag.has_value(); }
    // Coasting, springing back or running a scrollTo.
    bool isMoving() const;
    Subscription addScrollListener(std::function<void(const ScrollEvent&)> listener);

    float width() const override { return m_options.width; }
    float height() const override { return m_options.height; }
    void setSize(float width, float height) override;
    Rect contentBounds() const override { return DisplayObject::contentBounds(); }
    bool hitTestLocal(Vec2 local) const override { return DisplayObject::hitTestLocal(local); }
    const char* typeName() const override { return "scrollView"; }

private:
    struct Drag {
        std::int64_t touch = 0;
        Vec2 touchStart;  // where the content started following the finger (view's space)
        Vec2 touchLast;   // the finger's latest point (view's space)
        Vec2 contentStart;
        std::vector<std::pair<double, Vec2>> samples;  // loop time, content position
    };
    struct Motion;
    struct Glide;

    bool onTouch(const TouchEvent& event);
    void beginDrag(const TouchEvent& event);
    void moveDrag(const TouchEvent& event);
    void endDrag(const TouchEvent& event);
    void startMotion(Vec2 velocity);
    void step(double now);
    void finishGlide();
    void stopAll();
    void keepStepping();
    void stopStepping();
    Vec2 releaseVelocity(double now) const;
    Vec2 dragTarget(Vec2 touch) const;
    void notify(ScrollPhase phase);
    Vec2 limitsMin() const;

    Loop& m_loop;
    Input& m_input;
    ScrollViewOptions m_options;
    Group* m_content;
    Rectangle* m_background = nullptr;
    bool m_lockedX = false;
    bool m_lockedY = false;
    std::optional<Drag> m_drag;
    std::unique_ptr<Motion> m_motion;
    std::unique_ptr<Glide> m_glide;
    double m_lastStep = 0;
    bool m_stepping = false;
    Subscription m_frames;
    Subscription m_activity;
    ListenerList<void(const ScrollEvent&)> m_listeners;
};

}  // namespace engine::widgets

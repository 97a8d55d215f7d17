#pragma once
// Transitions: tweens of a display object's x, y, xScale, yScale, rotation and alpha over time.
//
//   auto h = transitions.to(piece, {.y = slot.y}, {.time = 250, .easing = easing::linear,
//                                                  .onComplete = [this] { onFallen(); }});
//   h.cancel();   // stops where it is; onComplete does not run
//
// (Game code usually calls the same functions through transition::to, Transition.hpp.)
//
// Timing, on the loop's clock (Loop.hpp):
// - A transition starts `delay` ms after the call. Its start values are the object's values at
//   that moment (so transitions queued one after another pick up where the previous ended).
// - Every loop frame between start and end writes start + (end - start) * easing(progress),
//   progress = elapsed / time.
// - The end is a loop timer due exactly at start + time: it writes the end values exactly and
//   then runs onComplete, at that instant and not at the next frame. A frame due at the same
//   instant runs after it (the loop runs timers first), so no frame ever shows a finished
//   transition short of its end values.
// - A transition started inside onComplete (or any other callback) starts at that instant:
//   its clock starts at now(), so chained transitions leave no gap, and a frame due at the same
//   instant already updates it (at progress 0, which shows its start values).
// - time 0 ends at the next loop step after the start (not inside the call).
//
// Ownership: a transition belongs to its object. When the object is removed from the display
// tree (its Lifetime ends, or an ancestor group is removed) or destroyed, the transition stops
// at once and onComplete never runs. The optional `owner` ties it to a second lifetime as well
// (a scene's visit, a module's lifetime): whichever ends first stops it.
//
// Several transitions may move the same property at once; each frame they are applied in the
// order they were started, so the latest one wins.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "engine/anim/Easing.hpp"
#include "engine/core/Lifetime.hpp"
#include "engine/core/Loop.hpp"
#include "engine/core/Subscription.hpp"

namespace engine {
class DisplayObject;
}

namespace engine::anim {

// The properties a transition moves; unset ones are left alone. Units as on DisplayObject:
// content units, scale factors, degrees clockwise, alpha in [0, 1].
struct TweenValues {
    std::optional<float> x;
    std::optional<float> y;
    std::optional<float> xScale;
    std::optional<float> yScale;
    std::optional<float> rotation;
    std::optional<float> alpha;
};

struct TweenOptions {
    double time = 500;                         // ms from start to end, default 500; negative counts as 0
    double delay = 0;                          // ms from the call to the start, default 0
    easing::Function easing = easing::linear;  // default linear
    std::function<void()> onComplete;          // runs once, at the end time, after the end values are set
    Lifetime::Watch owner;                     // optional second owner, see above
};

class Transitions;

// Refers to one transition. Copyable; a default handle refers to nothing. cancel() stops the
// transition where it is (values stay as the last frame left them) without running
// onComplete; it does nothing once the transition has ended, was cancelled, or its service is
// gone.
class TransitionHandle {
public:
    TransitionHandle() = default;
    void cancel();
    // true from the call until the transition ends, is cancelled or its object goes away.
    bool pending() const;

private:
    friend class Transitions;
    TransitionHandle(Transitions* service, std::uint64_t id, std::weak_ptr<char> alive)
        : m_service(service), m_id(id), m_alive(std::move(alive)) {}
    Transitions* m_service = nullptr;
    std::uint64_t m_id = 0;
    std::weak_ptr<char> m_alive;
};

// The transition service of one loop. It updates its transitions from a per-frame listener
// and keeps the loop busy (Loop::addActivity) while any transition is pending.
class Transitions {
public:
    explicit Transitions(Loop& loop);
    ~Transitions();  // drops every transition without callbacks
    Transitions(const Transitions&) = delete;
    Transitions& operator=(const Transitions&) = delete;

    // Moves the named properties from their values at the start to `values`.
    TransitionHandle to(DisplayObject& target, const TweenValues& values, TweenOptions options = {});
    // The reverse: sets the named properties to `values` at once (at the call, so they hold
    // through the delay) and moves them back to the values they had before the call.
    TransitionHandle from(DisplayObject& target, const TweenValues& values, TweenOptions options = {});

    // Cancels every transition of `target` (none of their onComplete runs).
    void cancel(const DisplayObject& target);
    // Cancels every transition of this service.
    void cancelAll();

    // Transitions started and not yet ended, cancelled or orphaned by their object.
    int pendingCount() const;
    bool busy() const { return pendingCount() > 0; }

private:
    friend class TransitionHandle;
    struct Tween {
        DisplayObject* target = nullptr;
        Lifetime::Watch targetWatch;
        Lifetime::Watch owner;
        TweenValues ends;
        TweenValues starts;
        double startTime = 0;
        double time = 0;
        easing::Function easing = easing::linear;
        std::function<void()> onComplete;
        bool running = false;
        TimerHandle timer;
    };
    using TweenMap = std::map<std::uint64_t, Tween>;

    TransitionHandle add(DisplayObject& target, const TweenValues& ends, TweenOptions options);
    void begin(std::uint64_t id);
    void finish(std::uint64_t id);
    void update(double now);
    void cancelId(std::uint64_t id);
    bool isPending(std::uint64_t id) const;
    static bool alive(const Tween& tween);

    Loop& m_loop;
    TweenMap m_tweens;  // by id, which is the order of the calls
    std::uint64_t m_nextId = 1;
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
    Subscription m_frames;
    Subscription m_activity;
};

}  // namespace engine::anim

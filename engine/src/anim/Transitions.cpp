/*
 * Moves up to six numeric fields of display objects over time. Both to and from go through add,
 * which stores a tween under an id; begin then reads the start values, at once or after the delay,
 * and sets the end timer. Until that fires, update blends the fields on each frame, and finish
 * writes the exact end values and calls onComplete. A tween whose target or owner is gone is
 * dropped before the target is touched. Handles know their tween only by id.
 */
#include "engine/anim/Transitions.hpp"

#include <algorithm>

#include "engine/display/DisplayObject.hpp"
#include "engine/display/Group.hpp"

namespace engine::anim {

namespace {

// The six tweenable fields, walked alike for reading, writing and blending.
template <class Fn>
void forEachField(TweenValues& values, DisplayObject& object, Fn&& fn) {
    fn(values.x, object.x);
    fn(values.y, object.y);
    fn(values.xScale, object.xScale);
    fn(values.yScale, object.yScale);
    fn(values.rotation, object.rotation);
    fn(values.alpha, object.alpha);
}

// The object's current values of the fields named in `wanted`.
TweenValues currentValues(const TweenValues& wanted, DisplayObject& object) {
    TweenValues out = wanted;
    // A field that is unset in `wanted` stays unset, so a tween reads and writes only the fields
    // it was asked to move.
    forEachField(out, object, [](std::optional<float>& v, float field) {
        if (v) v = field;
    });
    return out;
}

void write(TweenValues values, DisplayObject& object) {
    forEachField(values, object, [](std::optional<float>& v, float& field) {
        if (v) field = *v;
    });
}

void blend(const TweenValues& starts, const TweenValues& ends, double eased, DisplayObject& object) {
    auto mix = [eased](const std::optional<float>& a, const std::optional<float>& b, float& field) {
        // Worked out afresh from both ends instead of adding steps, so rounding errors do not pile
        // up. An eased value beyond 1 overshoots: from 10 to 20 at 1.1 gives 21.
        if (a && b) field = static_cast<float>(*a + (*b - *a) * eased);
    };
    mix(starts.x, ends.x, object.x);
    mix(starts.y, ends.y, object.y);
    mix(starts.xScale, ends.xScale, object.xScale);
    mix(starts.yScale, ends.yScale, object.yScale);
    mix(starts.rotation, ends.rotation, object.rotation);
    mix(starts.alpha, ends.alpha, object.alpha);
}

// Removing a group ends its own lifetime at once, but its descendants live on until the
// graveyard is swept; an object in such a detached, removed subtree counts as gone.
bool inRemovedSubtree(const DisplayObject& object) {
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (o->isRemoved()) return true;
    return false;
}

}  // namespace

void TransitionHandle::cancel() {
    // m_service is a raw pointer, so the token has to be tested before it is followed; a handle
    // may outlive the service.
    if (m_service && !m_alive.expired()) m_service->cancelId(m_id);
}

bool TransitionHandle::pending() const { return m_service && !m_alive.expired() && m_service->isPending(m_id); }

Transitions::Transitions(Loop& loop) : m_loop(loop) {
    m_frames = m_loop.onFrame([this](double now) { update(now); });
    m_activity = m_loop.addActivity([this] { return busy(); });
}

Transitions::~Transitions() {
    // The timers' callbacks capture this, so they must not fire after the service is gone.
    for (auto& [id, tween] : m_tweens) tween.timer.cancel();
}

TransitionHandle Transitions::to(DisplayObject& target, const TweenValues& values, TweenOptions options) {
    return add(target, values, std::move(options));
}

TransitionHandle Transitions::from(DisplayObject& target, const TweenValues& values, TweenOptions options) {
    // The present values have to be read before the given ones overwrite them. With x at 100, a
    // from with x = 0 puts the object at 0 at once, even if a delay is set, and then moves it back
    // to 100.
    const TweenValues ends = currentValues(values, target);
    write(values, target);
    return add(target, ends, std::move(options));
}

TransitionHandle Transitions::add(DisplayObject& target, const TweenValues& ends, TweenOptions options) {
    const std::uint64_t id = m_nextId++;
    Tween tween;
    tween.target = &target;
    // The raw target pointer may be followed only while this watch says the object lives.
    tween.targetWatch = target.lifetime().watch();
    tween.owner = options.owner;
    tween.ends = ends;
    // A negative time counts as 0. update skips such a tween, so it never divides by zero, and the
    // end values come from finish alone.
    tween.time = std::max(0.0, options.time);
    tween.easing = options.easing ? options.easing : easing::linear;
    tween.onComplete = std::move(options.onComplete);
    // Stored before begin runs, because begin looks the tween up by its id.
    auto& stored = m_tweens.emplace(id, std::move(tween)).first->second;
    if (options.delay > 0)
        stored.timer = m_loop.after(
            options.delay, [this, id] { begin(id); }, stored.targetWatch);
    else
        begin(id);
    return TransitionHandle(this, id, m_alive);
}

void Transitions::begin(std::uint64_t id) {
    auto it = m_tweens.find(id);
    if (it == m_tweens.end()) return;
    Tween& tween = it->second;
    if (!alive(tween)) {
        m_tweens.erase(it);
        return;
    }
    // Read here and not in add, so a delayed tween sets out from wherever the object stands when
    // the delay is over.
    tween.starts = currentValues(tween.ends, *tween.target);
    tween.startTime = m_loop.now();
    tween.running = true;
    // The end timer takes the place of the used delay timer, so a cancel has just one timer to
    // stop at each stage.
    tween.timer = m_loop.after(
        tween.time, [this, id] { finish(id); }, tween.targetWatch);
}

void Transitions::finish(std::uint64_t id) {
    auto it = m_tweens.find(id);
    if (it == m_tweens.end()) return;
    // Moved out of the map, as the end values and the callback are still needed once the entry is
    // erased.
    Tween tween = std::move(it->second);
    // Erased before the callback, so the handle reads "not pending" inside it and a cancel
    // from inside it is harmless.
    m_tweens.erase(it);
    if (!alive(tween)) return;
    write(tween.ends, *tween.target);
    // Runs last, on the local tween, so the callback finds the target at its end values and can
    // start or cancel tweens freely.
    if (tween.onComplete) tween.onComplete();
}

void Transitions::update(double now) {
    // No user code runs in here: only property writes, so the map cannot change under us
    // except by the erasures made here.
    for (auto it = m_tweens.begin(); it != m_tweens.end();) {
        Tween& tween = it->second;
        if (!alive(tween)) {
            tween.timer.cancel();
            it = m_tweens.erase(it);
            continue;
        }
        if (tween.running && tween.time > 0) {
            // A frame can come later than the planned end, hence the clamp: with start 1000 and
            // time 500, a frame at 1250 gives 0.5 and one at 1600 gives 1. The tween then stays in
            // the map until finish runs.
            const double progress = std::clamp((now - tween.startTime) / tween.time, 0.0, 1.0);
            blend(tween.starts, tween.ends, tween.easing(progress), *tween.target);
        }
        ++it;
    }
}

void Transitions::cancelId(std::uint64_t id) {
    auto it = m_tweens.find(id);
    if (it == m_tweens.end()) return;
    // A cancelled tween leaves the object where it stands: neither the end values nor onComplete
    // follow.
    it->second.timer.cancel();
    m_tweens.erase(it);
}

void Transitions::cancel(const DisplayObject& target) {
    for (auto it = m_tweens.begin(); it != m_tweens.end();) {
        // Only addresses are compared, and tweens still waiting for their delay are dropped as
        // well.
        if (it->second.target == &target) {
            it->second.timer.cancel();
            it = m_tweens.erase(it);
        } else {
            ++it;
        }
    }
}

void Transitions::cancelAll() {
    for (auto& [id, tween] : m_tweens) tween.timer.cancel();
    m_tweens.clear();
}

bool Transitions::isPending(std::uint64_t id) const {
    auto it = m_tweens.find(id);
    // A tween whose target has died may sit in the map until the next update, so being found is
    // not enough to count as pending.
    return it != m_tweens.end() && alive(it->second);
}

int Transitions::pendingCount() const {
    return static_cast<int>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const auto& entry) { return alive(entry.second); }));
}

bool Transitions::alive(const Tween& tween) {
    // The order matters: the target is followed only after its watch has shown that it still
    // exists.
    return tween.targetWatch.alive() && tween.owner.alive() && !inRemovedSubtree(*tween.target);
}

}  // namespace engine::anim

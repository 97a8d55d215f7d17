// The scroll view. Sections: construction and content size; touch (drag, release);
// motion after the release; scrollTo; state and listeners.

#include "engine/widgets/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "ScrollPhysics.hpp"
#include "engine/anim/Easing.hpp"

namespace engine::widgets {

namespace {
// Past an end the content brakes this fast before it springs back.
constexpr double kBrakingTime = 40;
}  // namespace

// The axes run independently: one may spring back while the other coasts or is idle. The motion as
// a whole lasts until both are idle.
struct ScrollView::Motion {
    physics::AxisMotion x;
    physics::AxisMotion y;
    bool active() const { return x.active() || y.active(); }
};

// A running scrollTo(). Frames move the content between `from` and `to`, but the timer is what
// completes it, through finishGlide().
struct ScrollView::Glide {
    Vec2 from;
    Vec2 to;
    double start = 0;
    double time = 0;
    std::function<void()> onComplete;
    TimerHandle timer;
};

const char* toString(ScrollPhase phase) {
    switch (phase) {
        case ScrollPhase::began: return "began";
        case ScrollPhase::moved: return "moved";
        case ScrollPhase::ended: return "ended";
        case ScrollPhase::rest: return "rest";
    }
    return "moved";
}

// --- Construction and content size ---

ScrollView::ScrollView(Loop& loop, Input& input, ScrollViewOptions options)
    : m_loop(loop), m_input(input), m_options(std::move(options)) {
    if (m_options.background) {
        m_background = Group::add<Rectangle>(m_options.width, m_options.height);
        m_background->anchorX = m_background->anchorY = 0;
        m_background->setFillColor(*m_options.background);
    }
    m_content = Group::add<Group>();
    m_content->name = "content";
    setTouchHandler([this](const TouchEvent& event) { return onTouch(event); });
    m_activity = m_loop.addActivity([this] { return isMoving(); });
}

// Defined here, where Motion and Glide are complete types, because the owning pointers must be
// able to delete them.
ScrollView::~ScrollView() = default;

// The content stays where it is; limitsMin() works with the new size from its next call.
void ScrollView::setSize(float width, float height) {
    m_options.width = width;
    m_options.height = height;
    if (m_background) m_background->setSize(width, height);
}

// Measures from the content group's origin, so children left of or above it add nothing. With
// scrollWidth 300, a child reaching to 500 and rightPadding 20, the width is 520.
Vec2 ScrollView::contentSize() const {
    // The children's bounds, taken back into the content group's own space.
    const Rect b = m_content->contentBounds();
    // Undoing the group's transform keeps the current scroll position out of the size. All four
    // corners are mapped, since a rotated or mirrored group can make any of them the rightmost or
    // lowest.
    const Affine toLocal = m_content->contentTransform().inverse();
    const Vec2 corners[4] = {toLocal.apply({b.x, b.y}), toLocal.apply({b.xMax(), b.y}), toLocal.apply({b.x, b.yMax()}),
                             toLocal.apply({b.xMax(), b.yMax()})};
    float right = 0, bottom = 0;
    for (const Vec2& c : corners) {
        right = std::max(right, c.x);
        bottom = std::max(bottom, c.y);
    }
    return {std::max(m_options.scrollWidth, right) + m_options.rightPadding,
            std::max(m_options.scrollHeight, bottom) + m_options.bottomPadding};
}

// The lowest resting position on each axis; the highest is 0. A view 320 wide with content 1000
// wide gives -680, and content smaller than the view gives 0, which leaves no range.
Vec2 ScrollView::limitsMin() const {
    const Vec2 size = contentSize();
    return {std::min(0.0f, m_options.width - size.x), std::min(0.0f, m_options.height - size.y)};
}

// --- Touch ---

bool ScrollView::onTouch(const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::began:
            // One finger drags at a time; events of further fingers are consumed but change
            // nothing.
            if (!m_drag) beginDrag(event);
            break;
        case TouchPhase::moved:
            if (m_drag && m_drag->touch == event.id) moveDrag(event);
            break;
        case TouchPhase::ended:
        case TouchPhase::cancelled:
            if (m_drag && m_drag->touch == event.id) endDrag(event);
            break;
    }
    return true;
}

void ScrollView::beginDrag(const TouchEvent& event) {
    if (!canScrollHorizontally() && !canScrollVertically()) return;
    // Stopping comes before the position is read, so the drag starts from where the content was
    // caught.
    stopAll();
    const Vec2 at = contentPosition();
    const Vec2 finger = contentToLocal(event.position);
    m_drag = Drag{event.id, finger, finger, at, {{m_loop.now(), at}}};
    m_input.setFocus(this, event.id);
    notify(ScrollPhase::began);
}

// The target is worked out from the start of the drag, not added up move by move, so pulling back
// retraces the same path through the resistance. From 0, a pull of +50 in a view 320 wide with
// bounce gives about 25.3.
Vec2 ScrollView::dragTarget(Vec2 touch) const {
    const Vec2 lo = limitsMin();
    const Vec2 pull = touch - m_drag->touchStart;
    // One axis: follow the finger, with resistance past the ends.
    auto follow = [this](bool free, float now, float start, float delta, float low, float dimension) {
        // An axis that cannot scroll keeps its present position, even if it was locked in
        // mid-drag.
        if (!free) return now;
        const float target = start + delta;
        const physics::Ends ends{low, 0};
        const float end = ends.clamp(target);
        if (end == target || !m_options.bounce) return end;
        return end + physics::rubberBand(target - end, dimension);
    };
    const Vec2 now = contentPosition();
    return {follow(canScrollHorizontally(), now.x, m_drag->contentStart.x, pull.x, lo.x, m_options.width),
            follow(canScrollVertically(), now.y, m_drag->contentStart.y, pull.y, lo.y, m_options.height)};
}

void ScrollView::moveDrag(const TouchEvent& event) {
    m_drag->touchLast = contentToLocal(event.position);
    const Vec2 target = dragTarget(m_drag->touchLast);
    const double now = m_loop.now();
    auto& samples = m_drag->samples;
    // The sample is stored before the early return below, so the time spent without movement also
    // counts towards the release speed.
    samples.emplace_back(now, target);
    std::erase_if(samples, [now](const auto& s) { return s.first < now - kVelocityWindow; });
    if (target == contentPosition()) return;
    m_content->x = target.x;
    m_content->y = target.y;
    notify(ScrollPhase::moved);
}

// The content's speed over the last kVelocityWindow ms of the drag, up to the release: a
// finger that rested before it lifted gives no speed.
Vec2 ScrollView::releaseVelocity(double now) const {
    const Vec2 at = contentPosition();
    // Samples are in time order, so the first one accepted is the oldest in the window and the
    // result is an average: 30 units since a sample 50 ms old give 0.6 units per ms. Skipping
    // samples taken at `now` avoids a division by zero.
    for (const auto& [time, position] : m_drag->samples) {
        if (time < now - kVelocityWindow || time >= now) continue;
        const float dt = static_cast<float>(now - time);
        return {(at.x - position.x) / dt, (at.y - position.y) / dt};
    }
    return {0, 0};
}

void ScrollView::endDrag(const TouchEvent& event) {
    // A cancelled touch gives no fling, but startMotion() still springs the content back if it is
    // past an end. The speed must be taken before m_drag is reset, as it comes from the drag's
    // samples.
    const Vec2 velocity = event.phase == TouchPhase::ended ? releaseVelocity(m_loop.now()) : Vec2{0, 0};
    m_drag.reset();
    notify(ScrollPhase::ended);
    startMotion(velocity);
}

void ScrollView::takeFocus(const TouchEvent& event) { m_input.handOver(event, *this); }

// --- Motion after the release ---

void ScrollView::startMotion(Vec2 velocity) {
    const Vec2 lo = limitsMin();
    const Vec2 at = contentPosition();
    auto motion = std::make_unique<Motion>();
    motion->x = physics::release(at.x, velocity.x, {lo.x, 0}, kMinFlingSpeed, kMaxSpeed);
    motion->y = physics::release(at.y, velocity.y, {lo.y, 0}, kMinFlingSpeed, kMaxSpeed);
    // With no motion to run, `rest` follows `ended` at once, so listeners need not wait for
    // frames.
    if (!motion->active()) {
        notify(ScrollPhase::rest);
        return;
    }
    m_motion = std::move(motion);
    keepStepping();
}

void ScrollView::keepStepping() {
    // Restarting the clock keeps the idle time since an earlier motion out of the first dt. The
    // check below prevents a second frame subscription.
    m_lastStep = m_loop.now();
    if (m_stepping) return;
    m_stepping = true;
    m_frames = m_loop.onFrame([this](double now) { step(now); }, lifetime().watch());
}

void ScrollView::stopStepping() {
    m_stepping = false;
    m_frames.reset();
}

void ScrollView::step(double now) {
    const double dt = now - m_lastStep;
    m_lastStep = now;
    const Vec2 before = contentPosition();
    // A glide takes precedence over a motion. Its position comes from the time since its start, so
    // late frames cause no drift: halfway through, outQuad has covered 75% of the way. At t = 1
    // the content waits at the target for finishGlide().
    if (m_glide) {
        const double t = m_glide->time > 0 ? std::clamp((now - m_glide->start) / m_glide->time, 0.0, 1.0) : 1.0;
        const float k = static_cast<float>(easing::outQuad(t));
        m_content->x = m_glide->from.x + (m_glide->to.x - m_glide->from.x) * k;
        m_content->y = m_glide->from.y + (m_glide->to.y - m_glide->from.y) * k;
    } else if (m_motion) {
        const Vec2 lo = limitsMin();
        const bool bounce = m_options.bounce;
        physics::step(m_motion->x, m_content->x, dt, {lo.x, 0},
                      {kDecelerationTime, kBrakingTime, kBounceTime, kStopSpeed, bounce, m_options.width});
        physics::step(m_motion->y, m_content->y, dt, {lo.y, 0},
                      {kDecelerationTime, kBrakingTime, kBounceTime, kStopSpeed, bounce, m_options.height});
    }
    // A listener may call scrollTo() or setContentPosition() here, so both pointers are tested
    // afresh afterwards.
    if (contentPosition() != before) notify(ScrollPhase::moved);
    if (!m_glide && !m_motion) stopStepping();
    if (m_motion && !m_motion->active() && !m_glide) {
        // The finished motion is cleared before listeners hear `rest`, so a scroll started by one
        // of them is not wiped out.
        m_motion.reset();
        stopStepping();
        notify(ScrollPhase::rest);
    }
}

// Stops silently: no `rest` is sent, and the onComplete of an interrupted scrollTo() is dropped
// without being called. A drag is left alone.
void ScrollView::stopAll() {
    m_motion.reset();
    if (m_glide) m_glide->timer.cancel();
    m_glide.reset();
    stopStepping();
}

// --- scrollTo ---

void ScrollView::scrollTo(Vec2 position, double timeMs, std::function<void()> onComplete) {
    // Any earlier movement ends first, so the glide starts from where the content stands. The
    // target is not clamped to the ends.
    stopAll();
    m_drag.reset();  // the finger, if still down, no longer moves the content
    auto glide = std::make_unique<Glide>();
    glide->from = contentPosition();
    glide->to = position;
    glide->start = m_loop.now();
    glide->time = std::max(0.0, timeMs);
    glide->onComplete = std::move(onComplete);
    glide->timer = m_loop.after(
        glide->time, [this] { finishGlide(); }, lifetime().watch());
    m_glide = std::move(glide);
    keepStepping();
}

void ScrollView::finishGlide() {
    if (!m_glide) return;
    const Vec2 before = contentPosition();
    // The last frame may have come before the glide's end, so the content is put exactly on the
    // target.
    m_content->x = m_glide->to.x;
    m_content->y = m_glide->to.y;
    // The callback is moved out before the glide is destroyed, and the state is cleared before it
    // runs; onComplete can therefore start another scrollTo() without this function discarding it.
    auto onComplete = std::move(m_glide->onComplete);
    m_glide.reset();
    stopStepping();
    if (contentPosition() != before) notify(ScrollPhase::moved);
    if (onComplete) m_loop.guard(onComplete);
    notify(ScrollPhase::rest);
}

// --- State and listeners ---

void ScrollView::setContentPosition(Vec2 position) {
    // Listeners are not notified of this jump.
    stopAll();
    m_content->x = position.x;
    m_content->y = position.y;
    // A drag goes on from the new position: with the finger at 40 and the content set to -200, a
    // move to 50 leads to -190. Fresh samples keep the jump from counting as speed.
    if (m_drag) {
        m_drag->touchStart = m_drag->touchLast;
        m_drag->contentStart = position;
        m_drag->samples = {{m_loop.now(), position}};
    }
}

// `both` passes both tests and so sets both flags.
void ScrollView::setLocked(bool locked, ScrollAxis axis) {
    if (axis != ScrollAxis::vertical) m_lockedX = locked;
    if (axis != ScrollAxis::horizontal) m_lockedY = locked;
}

bool ScrollView::isLocked(ScrollAxis axis) const {
    switch (axis) {
        case ScrollAxis::horizontal: return m_lockedX;
        case ScrollAxis::vertical: return m_lockedY;
        case ScrollAxis::both: return m_lockedX && m_lockedY;
    }
    return false;
}

// A finger's drag does not count as moving; a glide or an active motion does.
bool ScrollView::isMoving() const { return !isRemoved() && (m_glide || (m_motion && m_motion->active())); }

Subscription ScrollView::addScrollListener(std::function<void(const ScrollEvent&)> listener) {
    return m_listeners.add(std::move(listener), lifetime().watch());
}

void ScrollView::notify(ScrollPhase phase) {
    // The event is built once, so all listeners get the same position even if one of them moves
    // the content.
    const ScrollEvent event{phase, contentPosition()};
    m_listeners.visitNewestFirst([&](const auto& listener) {
        m_loop.guard([&] { listener(event); });
        return false;
    });
}

}  // namespace engine::widgets

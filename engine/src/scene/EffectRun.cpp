/*
 * Turns poses, given in fractions of the content area, into display-object values and runs one
 * change between two views with them. The constructor puts the incoming view at its start, hands
 * the tweens to the shared transitions and sets a timer. That timer, not the end of a tween,
 * finishes the run: it cancels the tweens and then calls back.
 */
#include "EffectRun.hpp"

namespace engine::scene {

// At scale 0.5 in a 320-wide area the x shift is 0.5 * 320 / 2 = 80, which leaves 80 free on
// either side.
anim::TweenValues poseValues(const ViewPose& pose, Vec2 size) {
    // A view scales about the content centre: its origin moves as the scale shrinks or grows.
    const float shiftX = (1 - pose.scale) * size.x / 2;
    const float shiftY = (1 - pose.scale) * size.y / 2;
    return anim::TweenValues{.x = pose.x * size.x + shiftX,
                             .y = pose.y * size.y + shiftY,
                             .xScale = pose.scale,
                             .yScale = pose.scale,
                             .alpha = pose.alpha};
}

void applyPose(Group& view, const ViewPose& pose, Vec2 size) {
    const anim::TweenValues v = poseValues(pose, size);
    view.x = *v.x;
    view.y = *v.y;
    view.xScale = *v.xScale;
    view.yScale = *v.yScale;
    view.alpha = *v.alpha;
}

EffectRun::EffectRun(Loop& loop, anim::Transitions& transitions, Vec2 size, Group* outgoing, Group* incoming,
                     const EffectMotion& motion, double time, std::function<void()> done) {
    const bool outgoingMoves = outgoing && motion.outgoingTo;
    const bool incomingMoves = incoming && motion.incomingFrom;
    // A sequential run of 500 ms moves the outgoing view from 0 to 250 and the incoming one from
    // 250 to 500; a view that moves alone gets the full 500.
    const bool halves = motion.sequential && outgoingMoves && incomingMoves;
    const double partTime = halves ? time / 2 : time;
    if (incomingMoves) applyPose(*incoming, *motion.incomingFrom, size);
    if (outgoingMoves)
        m_tweens.push_back(transitions.to(*outgoing, poseValues(*motion.outgoingTo, size),
                                          {.time = partTime, .easing = motion.easing}));
    if (incomingMoves)
        m_tweens.push_back(transitions.to(*incoming, poseValues(ViewPose{}, size),
                                          {.time = partTime, .delay = halves ? time / 2 : 0, .easing = motion.easing}));
    m_end = loop.after(
        time,
        [this, finished = std::move(done)] {
            stop();
            // `finished` may destroy this run; copy it to the stack first.
            auto callback = finished;
            callback();
        },
        m_lifetime.watch());
}

EffectRun::~EffectRun() {
    stop();
    m_end.cancel();
}

void EffectRun::stop() {
    for (auto& tween : m_tweens) tween.cancel();
    m_tweens.clear();
}

}  // namespace engine::scene

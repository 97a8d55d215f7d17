#pragma once
// One running scene-change effect: the transitions that move the outgoing and the incoming
// view, and the timer that ends the change. Destroying it stops everything without callbacks.

#include <functional>
#include <vector>

#include "engine/anim/Transitions.hpp"
#include "engine/core/Loop.hpp"
#include "engine/core/Types.hpp"
#include "engine/display/Group.hpp"
#include "engine/scene/SceneEffect.hpp"

namespace engine::scene {

// Places a view at `pose`; `size` is the content area's size (poses are in its fractions).
void applyPose(Group& view, const ViewPose& pose, Vec2 size);
anim::TweenValues poseValues(const ViewPose& pose, Vec2 size);

class EffectRun {
public:
    // Either view may be null. The incoming view is put at its start pose at once; `done` runs
    // exactly `time` ms later, after the transitions have been stopped (the caller sets the
    // final poses). With both views and a sequential motion each half takes half the time.
    EffectRun(Loop& loop, anim::Transitions& transitions, Vec2 size, Group* outgoing, Group* incoming,
              const EffectMotion& motion, double time, std::function<void()> done);
    ~EffectRun();
    EffectRun(const EffectRun&) = delete;
    EffectRun& operator=(const EffectRun&) = delete;

private:
    void stop();

    std::vector<anim::TransitionHandle> m_tweens;
    TimerHandle m_end;
    Lifetime m_lifetime;
};

}  // namespace engine::scene

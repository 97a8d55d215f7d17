/*
 * Computes one axis of scrolling after the finger lifts. release() picks the first state, and
 * step() then advances it until the motion is idle. Coasting may pass an end and become braking,
 * which becomes returning; the state lives in the caller's AxisMotion, and the ends are handed in
 * anew at each step.
 */
#include "ScrollPhysics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/Easing.hpp"

namespace engine::widgets::physics {

// The sign is split off so that both ends resist alike. A pull of 100 in a view 100 long gives (1
// - 1/1.55) * 100, about 35.5.
float rubberBand(float overshoot, float dimension) {
    if (dimension <= 0) return 0;
    const float sign = overshoot < 0 ? -1.0f : 1.0f;
    const float o = std::abs(overshoot);
    // The resistance curve of a phone's lists: slope 0.55 at the end, bounded by the view size.
    return sign * (1.0f - 1.0f / (o * 0.55f / dimension + 1.0f)) * dimension;
}

namespace {

AxisMotion returning(float from, float to) {
    AxisMotion m;
    m.kind = AxisMotion::Kind::returning;
    m.from = from;
    m.to = to;
    return m;
}

// Exponential slowing: moves by the integral of v e^(-t/tau) over dt and decays v.
void coast(AxisMotion& m, float& position, double dt, double tau) {
    // Using the exact integral makes the path independent of the frame rate: two steps of 8 ms
    // move as far as one of 16 ms.
    const double decay = std::exp(-dt / tau);
    position += static_cast<float>(m.velocity * tau * (1 - decay));
    m.velocity *= decay;
}

void stepCoasting(AxisMotion& m, float& position, double dt, const Ends& ends, const Tuning& t) {
    coast(m, position, dt, t.decelerationTime);
    const bool past = position < ends.low || position > ends.high;
    if (past && !t.bounce) {
        position = ends.clamp(position);
        m = {};
    } else if (past) {
        // The velocity is kept, so braking carries on from the speed at which the end was crossed.
        m.kind = AxisMotion::Kind::braking;
    } else if (std::abs(m.velocity) < t.stopSpeed) {
        m = {};
    }
}

void stepBraking(AxisMotion& m, float& position, double dt, const Ends& ends, const Tuning& t) {
    coast(m, position, dt, t.brakingTime);
    const float end = ends.clamp(position);
    const float over = position - end;
    // A view 400 long lets the content brake at most 100 past the end; the floor of 1 keeps the
    // cap positive for tiny views.
    const float maxOver = std::max(1.0f, t.dimension / 4);
    if (std::abs(over) > maxOver) position = end + (over < 0 ? -maxOver : maxOver);
    const bool outward = (over < 0) == (m.velocity < 0);
    // The ends can change between steps, so the content may find itself back in range (over == 0),
    // and then there is nothing to spring back from.
    if (over == 0 || std::abs(m.velocity) < t.stopSpeed || std::abs(over) >= maxOver || !outward)
        m = over == 0 ? AxisMotion{} : returning(position, end);
}

void stepReturning(AxisMotion& m, float& position, double dt, const Tuning& t) {
    m.elapsed += dt;
    const double progress = t.bounceTime > 0 ? std::min(1.0, m.elapsed / t.bounceTime) : 1.0;
    // Summed time steps can land a hair short of the full time; the tolerance ends the motion
    // anyway, exactly on the end.
    if (progress >= 1.0 - 1e-9) {
        position = m.to;
        m = {};
        return;
    }
    position = m.from + (m.to - m.from) * static_cast<float>(easing::outCubic(progress));
}

}  // namespace

AxisMotion release(float position, double velocity, const Ends& ends, double minSpeed, double maxSpeed) {
    const float end = ends.clamp(position);
    // Past an end the release speed is ignored, however fast the fling.
    if (end != position) return returning(position, end);
    if (std::abs(velocity) < minSpeed) return {};
    AxisMotion m;
    m.kind = AxisMotion::Kind::coasting;
    m.velocity = std::clamp(velocity, -maxSpeed, maxSpeed);
    return m;
}

void step(AxisMotion& motion, float& position, double dt, const Ends& ends, const Tuning& tuning) {
    switch (motion.kind) {
        case AxisMotion::Kind::idle: return;
        case AxisMotion::Kind::coasting: stepCoasting(motion, position, dt, ends, tuning); return;
        case AxisMotion::Kind::braking: stepBraking(motion, position, dt, ends, tuning); return;
        case AxisMotion::Kind::returning: stepReturning(motion, position, dt, tuning); return;
    }
}

}  // namespace engine::widgets::physics

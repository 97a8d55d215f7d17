#pragma once
// How a scroll view's content moves along one axis once the finger has lifted: coasting that
// slows down, braking past an end, and springing back to the end. Pure arithmetic on the
// loop's time steps, so a test can follow it frame by frame.

namespace engine::widgets::physics {

// The ends along one axis: the content position rests within [low, high].
struct Ends {
    float low = 0;
    float high = 0;
    float clamp(float position) const { return position < low ? low : (position > high ? high : position); }
};

// How far the content follows a finger that pulled it `overshoot` units past an end, in a view
// `dimension` units long: nearly 1:1 at first, never more than `dimension`.
float rubberBand(float overshoot, float dimension);

struct AxisMotion {
    enum class Kind { idle, coasting, braking, returning };
    Kind kind = Kind::idle;
    double velocity = 0;  // units per ms (coasting, braking)
    float from = 0;       // returning: from here to `to` over the bounce time
    float to = 0;
    double elapsed = 0;

    bool active() const { return kind != Kind::idle; }
};

struct Tuning {
    double decelerationTime;  // ms for the coasting speed to fall by e
    double brakingTime;       // the same past an end
    double bounceTime;        // ms to spring back to an end
    double stopSpeed;         // units per ms
    bool bounce;              // false: stop dead at the ends
    float dimension;          // the view's length along the axis (caps braking)
};

// Starts the motion after a release at `position` with `velocity`: back to the end when past
// one, coasting when fast enough (speeds clamped to maxSpeed), else idle.
AxisMotion release(float position, double velocity, const Ends& ends, double minSpeed, double maxSpeed);

// Advances the motion by `dt` ms, moving `position`. The motion turns idle when it is done.
void step(AxisMotion& motion, float& position, double dt, const Ends& ends, const Tuning& tuning);

}  // namespace engine::widgets::physics

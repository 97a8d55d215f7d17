/*
 * Maps a tween's progress t, running from 0 to 1, to the share of the way covered, where 0 is the
 * start value and 1 the end value. The curves are pure functions without shared state, and byName
 * finds them by their own names. The back and elastic curves leave the range 0 to 1 on the way, so
 * callers must not take the result for a clamped share. Where a formula would miss 0 or 1 by a
 * rounding error, the end is pinned so that a tween lands exactly.
 */
#include "engine/anim/Easing.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine::easing {

namespace {

constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
constexpr double kPi = std::numbers::pi;

// The power curves share one shape: in = t^n, out mirrors it, inOut joins the two halves.
template <int N>
double inPower(double t) {
    return std::pow(t, N);
}
template <int N>
double outPower(double t) {
    // This is inPower turned by half a circle: for N = 2 and t = 0.25 it gives 1 - 0.5625 =
    // 0.4375, fast first and slow at the end.
    return 1 - std::pow(1 - t, N);
}
template <int N>
double inOutPower(double t) {
    // The factor 2^(N-1) makes the halves meet in the middle: for N = 3 and t = 0.5 the first
    // gives 4 * 0.125 = 0.5 and the second 1 - 1 / 2 = 0.5.
    return t < 0.5 ? std::pow(2.0, N - 1) * std::pow(t, N) : 1 - std::pow(-2 * t + 2, N) / 2;
}

}  // namespace

double linear(double t) { return t; }

double inQuad(double t) { return inPower<2>(t); }
double outQuad(double t) { return outPower<2>(t); }
double inOutQuad(double t) { return inOutPower<2>(t); }
double inCubic(double t) { return inPower<3>(t); }
double outCubic(double t) { return outPower<3>(t); }
double inOutCubic(double t) { return inOutPower<3>(t); }
double inQuart(double t) { return inPower<4>(t); }
double outQuart(double t) { return outPower<4>(t); }
double inOutQuart(double t) { return inOutPower<4>(t); }
double inQuint(double t) { return inPower<5>(t); }
double outQuint(double t) { return outPower<5>(t); }
double inOutQuint(double t) { return inOutPower<5>(t); }

// Pi is rounded, so cos(pi / 2) does not come out as exactly 0; hence the pinned end. At t = 0 the
// cosine is exactly 1 and needs no such help.
double inSine(double t) { return t >= 1 ? 1 : 1 - std::cos(t * kPi / 2); }
double outSine(double t) { return t >= 1 ? 1 : std::sin(t * kPi / 2); }
double inOutSine(double t) { return t >= 1 ? 1 : -(std::cos(kPi * t) - 1) / 2; }

// The exponential curves never reach 0 or 1 by themselves; the ends are pinned.
double inExpo(double t) { return t <= 0 ? 0 : t >= 1 ? 1 : std::pow(2.0, 10 * t - 10); }
double outExpo(double t) { return t <= 0 ? 0 : t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t); }
double inOutExpo(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // At t = 0.5 both exponents are 0, so both halves give 0.5 and the curve has no jump.
    return t < 0.5 ? std::pow(2.0, 20 * t - 10) / 2 : (2 - std::pow(2.0, -20 * t + 10)) / 2;
}

// Above t = 1 the root would be taken of a negative number and give NaN, so t must be clamped
// before the call.
double inCirc(double t) { return 1 - std::sqrt(1 - t * t); }
double outCirc(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double inOutCirc(double t) {
    return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
}

// The result is negative while t is below kBack / (kBack + 1), about 0.63: at t = 0.5 it is about
// -0.088, a pull back before the move.
double inBack(double t) { return t >= 1 ? 1 : t * t * ((kBack + 1) * t - kBack); }
double outBack(double t) {
    // 1 + (-1) in floating point is not exactly 0: pin both ends.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // u runs from -1 to 0, which mirrors inBack: at t = 0.5 the result is about 1.088, past the
    // end, before it settles back to 1.
    const double u = t - 1;
    return 1 + u * u * ((kBack + 1) * u + kBack);
}
double inOutBack(double t) {
    if (t >= 1) return 1;
    const double u = 2 * t;
    if (t < 0.5) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
    // v runs from -1 to 0. At t = 0.5 the bracket is (kBackInOut + 1) * -1 + kBackInOut = -1, so
    // the result is (-1 + 2) / 2 = 0.5, where the first half stops.
    const double v = u - 2;
    return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
}

double inElastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // A sine that repeats every 0.3 of t, under a swing that doubles with every 0.1, so the motion
    // starts as a faint tremble and ends in a full stroke.
    return -std::pow(2.0, 10 * t - 10) * std::sin((10 * t - 10.75) * (2 * kPi / 3));
}
double outElastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::pow(2.0, -10 * t) * std::sin((10 * t - 0.75) * (2 * kPi / 3)) + 1;
}
double inOutElastic(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Both halves share this sine. At t = 0.5 it is -1, so the first half gives 0.5 and the second
    // -0.5 + 1 = 0.5.
    const double s = std::sin((20 * t - 11.125) * (2 * kPi / 4.5));
    return t < 0.5 ? -(std::pow(2.0, 20 * t - 10) * s) / 2 : std::pow(2.0, -20 * t + 10) * s / 2 + 1;
}

// Four arcs of one parabola, each shifted so that its lowest point falls at t = 0 after the
// subtraction. As n is d squared, the first arc reaches exactly 1 at t = 1 / d; the later ones dip
// to 0.75, 0.9375 and 0.984375, each dip a quarter as deep as the one before. For t = 0.5 the
// second arc gives 0.015625 + 0.75 = 0.765625.
double outBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t >= 1) return 1;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double inBounce(double t) { return 1 - outBounce(1 - t); }
// Each half squeezes a whole bounce into half the time and half the height, the first one
// mirrored.
double inOutBounce(double t) { return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2; }

std::optional<Function> byName(std::string_view name) {
    // The size is written by hand and must match the list: an extra curve without a larger size
    // does not compile, and too large a size leaves entries with an empty name.
    static constexpr std::array<std::pair<std::string_view, Function>, 31> kCurves{{
        {"linear", linear},           {"inQuad", inQuad},
        {"outQuad", outQuad},         {"inOutQuad", inOutQuad},
        {"inCubic", inCubic},         {"outCubic", outCubic},
        {"inOutCubic", inOutCubic},   {"inQuart", inQuart},
        {"outQuart", outQuart},       {"inOutQuart", inOutQuart},
        {"inQuint", inQuint},         {"outQuint", outQuint},
        {"inOutQuint", inOutQuint},   {"inSine", inSine},
        {"outSine", outSine},         {"inOutSine", inOutSine},
        {"inExpo", inExpo},           {"outExpo", outExpo},
        {"inOutExpo", inOutExpo},     {"inCirc", inCirc},
        {"outCirc", outCirc},         {"inOutCirc", inOutCirc},
        {"inBack", inBack},           {"outBack", outBack},
        {"inOutBack", inOutBack},     {"inElastic", inElastic},
        {"outElastic", outElastic},   {"inOutElastic", inOutElastic},
        {"inBounce", inBounce},       {"outBounce", outBounce},
        {"inOutBounce", inOutBounce},
    }};
    // The match is exact and case-sensitive; for an unknown name the caller gets nullopt and picks
    // the fallback.
    for (const auto& [curveName, curve] : kCurves)
        if (curveName == name) return curve;
    return std::nullopt;
}

}  // namespace engine::easing

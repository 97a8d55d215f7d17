#pragma once
// Easing curves for transitions: each maps the elapsed fraction of a transition's time,
// progress in [0, 1], to the fraction of the way from the start value to the end value.
// Every curve gives exactly 0 at progress 0 and exactly 1 at progress 1; in between, the back
// and elastic curves overshoot (below 0 or above 1) on purpose.
//
// "in" curves start slowly, "out" curves end slowly, "inOut" curves do both and pass 0.5 at
// the midpoint.

#include <optional>
#include <string_view>

namespace engine::easing {

using Function = double (*)(double progress);

double linear(double t);

double inQuad(double t);
double outQuad(double t);
double inOutQuad(double t);

double inCubic(double t);
double outCubic(double t);
double inOutCubic(double t);

double inQuart(double t);
double outQuart(double t);
double inOutQuart(double t);

double inQuint(double t);
double outQuint(double t);
double inOutQuint(double t);

double inSine(double t);
double outSine(double t);
double inOutSine(double t);

// 2^(10 (t - 1)) and its mirror images.
double inExpo(double t);
double outExpo(double t);
double inOutExpo(double t);

double inCirc(double t);
double outCirc(double t);
double inOutCirc(double t);

// Back: pulls back about 10 % before moving ("in") or overshoots by about 10 % before settling
// ("out"), with the customary overshoot constant 1.70158.
double inBack(double t);
double outBack(double t);
double inOutBack(double t);

double inElastic(double t);
double outElastic(double t);
double inOutElastic(double t);

double inBounce(double t);
double outBounce(double t);
double inOutBounce(double t);

// The curve with this name ("linear", "inQuad", "outBack", ...), for scripts and data files;
// nullopt for an unknown name.
std::optional<Function> byName(std::string_view name);

}  // namespace engine::easing

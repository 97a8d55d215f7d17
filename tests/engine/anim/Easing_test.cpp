/*
 * Checks the easing functions both through byName() and by direct call. Properties shared by whole
 * groups, such as exact end points and the in/out mirror, run over lists of curves, while a table
 * of hand-worked values pins the shape of single ones. The lookup by name is tested for unknown
 * names as well.
 */
#include "engine/anim/Easing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace easing = engine::easing;

namespace {

// Linear plus ten families in three forms each, 31 names. The tests of end points and midpoints
// see only the curves listed here.
const std::vector<std::string> kAllCurves = {
    "linear",    "inQuad",     "outQuad",    "inOutQuad",    "inCubic",    "outCubic",  "inOutCubic", "inQuart",
    "outQuart",  "inOutQuart", "inQuint",    "outQuint",     "inOutQuint", "inSine",    "outSine",    "inOutSine",
    "inExpo",    "outExpo",    "inOutExpo",  "inCirc",       "outCirc",    "inOutCirc", "inBack",     "outBack",
    "inOutBack", "inElastic",  "outElastic", "inOutElastic", "inBounce",   "outBounce", "inOutBounce"};

}  // namespace

TEST(Easing, everyCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    for (const auto& name : kAllCurves) {
        SCOPED_TRACE(name);
        auto curve = easing::byName(name);
        ASSERT_TRUE(curve.has_value());
        // Compared without tolerance on purpose. A bare formula can miss the ends: 1 - cos(pi / 2)
        // comes out just below 1 in doubles, and 2^(10 * (t - 1)) gives 1/1024 at t = 0.
        EXPECT_EQ((*curve)(0.0), 0.0);
        EXPECT_EQ((*curve)(1.0), 1.0);
    }
}

TEST(Easing, inOutCurvesPassTheMiddleAtTheMidpoint) {
    for (const auto& name : kAllCurves) {
        // rfind with position 0 is a starts-with test, so linear and the plain in and out curves
        // are skipped.
        if (name.rfind("inOut", 0) != 0) continue;
        SCOPED_TRACE(name);
        EXPECT_NEAR((*easing::byName(name))(0.5), 0.5, 1e-12);
    }
}

TEST(Easing, midpointsFollowEachCurvesShape) {
    struct Case {
        easing::Function curve;
        double progress;
        double expected;
        const char* label;
    };
    // Used in both back rows: inBack gives 0.25 * (1.35079 - 1.70158), about -0.0877, and outBack
    // gives about 1.0877.
    const double s = 1.70158;
    const Case cases[] = {
        {easing::linear, 0.5, 0.5, "linear"},
        {easing::inQuad, 0.5, 0.25, "inQuad"},
        {easing::outQuad, 0.5, 0.75, "outQuad"},
        {easing::inQuad, 0.25, 0.0625, "inQuad at a quarter"},
        {easing::outQuad, 0.25, 0.4375, "outQuad at a quarter"},
        {easing::inOutQuad, 0.25, 0.125, "inOutQuad at a quarter"},
        {easing::inOutQuad, 0.75, 0.875, "inOutQuad at three quarters"},
        {easing::inCubic, 0.5, 0.125, "inCubic"},
        {easing::outCubic, 0.5, 0.875, "outCubic"},
        {easing::inExpo, 0.5, 1.0 / 32, "inExpo"},
        {easing::outExpo, 0.5, 1 - 1.0 / 32, "outExpo"},
        {easing::inOutExpo, 0.25, 1.0 / 64, "inOutExpo at a quarter"},
        {easing::inOutExpo, 0.75, 1 - 1.0 / 64, "inOutExpo at three quarters"},
        // Back curves dip below 0 (in) or rise above 1 (out) on the way.
        {easing::inBack, 0.5, 0.25 * (0.5 * (s + 1) - s), "inBack"},
        {easing::outBack, 0.5, 1 + 0.25 * (-0.5 * (s + 1) + s), "outBack"},
        {easing::inSine, 0.5, 1 - std::cos(std::numbers::pi / 4), "inSine"},
        {easing::outBounce, 0.5, 0.765625, "outBounce"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_NEAR(c.curve(c.progress), c.expected, 1e-12);
    }
    EXPECT_LT(easing::inBack(0.2), 0.0);
    EXPECT_GT(easing::outBack(0.8), 1.0);
}

// The rule is out(t) = 1 - in(1 - t). For the quad pair at 0.3 that is 1 - 0.7 * 0.7 = 0.51.
TEST(Easing, outCurvesMirrorTheirInCurves) {
    const std::vector<std::pair<easing::Function, easing::Function>> pairs = {
        {easing::inQuad, easing::outQuad},       {easing::inExpo, easing::outExpo},
        {easing::inBack, easing::outBack},       {easing::inBounce, easing::outBounce},
        {easing::inElastic, easing::outElastic}, {easing::inCirc, easing::outCirc}};
    for (const auto& [in, out] : pairs)
        for (double t : {0.1, 0.3, 0.6, 0.9}) EXPECT_NEAR(out(t), 1 - in(1 - t), 1e-9) << t;
}

TEST(Easing, unknownNameHasNoCurve) {
    // Begins with the valid name "outBack", so a lookup that matched prefixes would fail here.
    EXPECT_FALSE(easing::byName("outBackwards").has_value());
    EXPECT_FALSE(easing::byName("").has_value());
    EXPECT_EQ(*easing::byName("inOutExpo"), &easing::inOutExpo);
}

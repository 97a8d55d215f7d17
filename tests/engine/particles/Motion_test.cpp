// How a particle moves, turns, fades, grows and ends: the property vocabulary at work.

#include <algorithm>
#include <cmath>
#include <set>

#include "ParticleFixture.hpp"

namespace particles_test {
namespace {

// Emits exactly one particle of `table` at `at`, pointing `rotation`, and lets it be born.
class OneParticle : public ParticleTest {
protected:
    // A second launch in the same test overwrites `emitter` and `bornAt`, so they describe the
    // newest particle only.
    Particle* launch(const json& table, Vec2 at = {100, 150}, float rotation = 0) {
        emitter = &makeEmitter("one", at, rotation);
        // 1000 per second for 1 ms is exactly one particle; the frame below is long enough for it
        // to be born.
        emitter->attach(makeType("p", table), 1000, 1, 0);
        emitter->start();
        advance(1000.0 / 60);
        // Read after the birth frame, so ages in these tests are measured from the end of that
        // frame.
        bornAt = now();
        return only(*emitter);
    }
    Emitter* emitter = nullptr;
    double bornAt = 0;
};

TEST_F(OneParticle, fliesAtItsSpeedInTheEmittersDirection) {
    // 120 units per second for half a second is 60 units. Starting at x = 20 keeps the flight
    // inside the 200 units of width.
    Particle* p = launch({{"velocityStart", 120}, {"lifeTime", 5000}}, {20, 150}, 90);
    const float x0 = p->x;
    advance(500);
    EXPECT_NEAR(p->x - x0, 60, 1);
    EXPECT_NEAR(p->y, 150, 0.01);
}

TEST_F(OneParticle, weightPullsDownAndNegativeWeightLifts) {
    // A weight of 1 stands for 980 units/s^2 downwards, so 0.5 gives 490, and the distance after t
    // seconds is half the acceleration times t squared: 245 here. By then a frame covers about 8
    // units, so the tolerance of 10 allows for roughly one frame.
    Particle* down = launch({{"weight", 0.5}, {"lifeTime", 5000}, {"killOutsideScreen", false}}, {100, 0});
    advance(1000);
    EXPECT_NEAR(down->y, 0.5 * 490, 10);  // half of 490 units/s^2 for one second

    // A weight of -0.1 is 98 units/s^2 upwards, thus 49 units in the first second.
    Particle* up = launch({{"weight", -0.1}, {"lifeTime", 5000}, {"killOutsideScreen", false}}, {100, 300});
    advance(1000);
    EXPECT_NEAR(300 - up->y, 0.5 * 98, 3);
}

TEST_F(OneParticle, velocityChangeSlowsDownProportionally) {
    // Drag of 1.7 per second against a lift of 98: the speed settles near 98 / 1.7 = 57.6.
    Particle* p = launch(
        {{"velocityChange", -1.7}, {"weight", -0.1}, {"lifeTime", 20000}, {"killOutsideScreen", false}}, {100, 300});
    // After 5 s the remaining difference from the final speed has shrunk by e^-8.5, to nothing
    // that matters. By the sixth second the particle has risen about 312 units from y = 300, past
    // the top edge, which is why `killOutsideScreen` is off.
    advance(5000);
    const float y0 = p->y;
    advance(1000);
    EXPECT_NEAR(y0 - p->y, 98 / 1.7, 2);
}

TEST_F(OneParticle, diesWhenItsLifeTimeIsOver) {
    launch({{"lifeTime", 1000}, {"killOutsideScreen", false}});
    advance(990);
    EXPECT_TRUE(deaths.empty());
    advance(30);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].death.cause, DeathCause::lifeTimeOver);
    // Death comes on the first frame at or after 1000 ms, hence up to one frame late. The small
    // allowance below 1000 absorbs rounding in the summed frame times.
    EXPECT_GE(deaths[0].time - bornAt, 1000 - 1e-6);
    EXPECT_LT(deaths[0].time - bornAt, 1000 + 17);
    EXPECT_EQ(emitter->particleCount(), 0);
}

TEST_F(OneParticle, fadingOutToNothingKillsItAfterTheDelay) {
    // The burst preset: opaque for 500 ms, then losing one unit of opacity per second.
    Particle* p = launch({{"alphaStart", 1}, {"fadeOutDelay", 500}, {"fadeOutSpeed", -1}, {"lifeTime", 3000}});
    // At 480 ms the delay still holds. At 980 ms the fade has run for 480 ms, leaving 1 - 0.48 =
    // 0.52, and it reaches 0 at 1500 ms, well before the life of 3000 ms could end it.
    advance(480);
    EXPECT_FLOAT_EQ(p->alpha, 1);
    advance(500);
    EXPECT_NEAR(p->alpha, 0.52, 0.03);
    advance(560);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].death.cause, DeathCause::fadedOut);
    EXPECT_NEAR(deaths[0].time - bornAt, 1500, 20);
}

TEST_F(OneParticle, slowPositiveFadeOutKeepsItUntilItsLifeEnds) {
    // The balloon preset: fades in from 0 at 2 per second, then 0.01 per second keeps rising.
    Particle* p = launch({{"alphaStart", 0},
                          {"fadeInSpeed", 2},
                          {"fadeOutDelay", 500},
                          {"fadeOutSpeed", 0.01},
                          {"lifeTime", 2000},
                          {"killOutsideScreen", false}});
    // Being born invisible is not a death by fading, though opacity is 0.
    EXPECT_FLOAT_EQ(p->alpha, 0);
    advance(250);
    EXPECT_NEAR(p->alpha, 0.5, 0.04);
    advance(270);
    // Taken just after the change from fade-in to fade-out. The value must still be a little short
    // of 1, or the cap would leave no room for the rise of about 0.007 over the next 700 ms.
    const float afterDelay = p->alpha;
    EXPECT_NEAR(afterDelay, 1, 0.04);
    advance(700);
    EXPECT_GT(p->alpha, afterDelay);
    EXPECT_LE(p->alpha, 1);
    advance(1000);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].death.cause, DeathCause::lifeTimeOver);
}

TEST_F(OneParticle, fadeInLastsTheWholeLifeWithoutFadeOut) {
    // The delay alone must not end the fade-in. If it did, opacity would stop at 0.5 * 0.1 = 0.05
    // instead of reaching 0.5 after one second.
    Particle* p = launch({{"alphaStart", 0}, {"fadeInSpeed", 0.5}, {"fadeOutDelay", 100}, {"lifeTime", 5000}});
    advance(1000);
    EXPECT_NEAR(p->alpha, 0.5, 0.02);
}

TEST_F(OneParticle, growsToItsMaximumScale) {
    // The corner-shot preset: from nothing to full size within a fifth of a second.
    Particle* p = launch({{"scaleStart", 0}, {"scaleInSpeed", 5}, {"scaleMax", 1}, {"lifeTime", 5000}});
    EXPECT_FLOAT_EQ(p->xScale, 0);
    advance(100);
    // One frame adds 5 / 60 = 0.083 to the scale, so the tolerance covers one frame more or less.
    EXPECT_NEAR(p->xScale, 0.5, 0.09);
    advance(200);
    // Unchecked growth would give 1.5 after 300 ms; the scale is held at exactly `scaleMax`.
    EXPECT_FLOAT_EQ(p->xScale, 1);
    EXPECT_FLOAT_EQ(p->yScale, 1);
    // A scale of 0 at birth does not count as having shrunk away.
    EXPECT_TRUE(deaths.empty());
}

TEST_F(OneParticle, shrinkingToNothingKillsIt) {
    launch({{"scaleStart", 1}, {"scaleInSpeed", -2}, {"lifeTime", 5000}});
    // The scale reaches 0 after 500 ms; the other 20 ms leave time for the frame that notices it.
    advance(520);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].death.cause, DeathCause::shrunk);
}

TEST_F(OneParticle, spinsOrFacesItsFlight) {
    Particle* spinner = launch({{"rotationStart", 30}, {"rotationChange", 90}, {"lifeTime", 5000}}, {100, 150}, 180);
    // 180 + 30 = 210, and one second at 90 degrees per second brings it to 300.
    EXPECT_FLOAT_EQ(spinner->rotation, 210);  // emitter's direction plus the start turn
    advance(1000);
    EXPECT_NEAR(spinner->rotation, 300, 1);

    // Shot to the right and pulled down: it turns towards the ground as it flies.
    Particle* facing = launch({{"velocityStart", 200},
                               {"weight", 0.3},
                               {"autoOrientation", true},
                               {"rotationChange", 500},
                               {"lifeTime", 5000}},
                              {0, 50}, 90);
    EXPECT_NEAR(facing->rotation, 90, 0.01);
    advance(500);
    // After half a second the fall is 0.3 * 980 * 0.5 = 147 units per second against 200 sideways,
    // which turns it about 36 degrees past 90, to 126. Had `rotationChange` been applied as well,
    // it would have added 250 degrees, so the upper bound shows that facing the flight overrides
    // the spin.
    EXPECT_GT(facing->rotation, 120);
    EXPECT_LT(facing->rotation, 180);
}

// At the edges: which particles bounce, which die, which wander off.
struct EdgeCase {
    const char* what;
    float rotation;  // of the emitter: 0 up, 90 right, 180 down
    bool killOutside;
    bool bounceY;
    bool dies;
};

// Lets GoogleTest print the description of a failing case; it must stay in the namespace of
// EdgeCase to be found.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.what; }

class Edges : public OneParticle, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(Edges, followKillOutsideScreenAndBounceY) {
    const EdgeCase& c = GetParam();
    Particle* p = launch(
        {{"velocityStart", 400}, {"lifeTime", 3000}, {"killOutsideScreen", c.killOutside}, {"bounceY", c.bounceY}},
        {100, 150}, c.rotation);
    ASSERT_NE(p, nullptr);
    // y grows downwards, so the lowest place is the largest y. Both start at the opposite end, so
    // the first sample replaces them.
    float lowest = 0, highest = kHeight;
    for (int i = 0; i < 150 && deaths.empty(); ++i) {  // 2.5 s
        advance(1000.0 / 60);
        // `p` is read only while the emitter still holds its particle, since the pointer may not
        // outlive the death.
        if (emitter->particleCount() == 1) {
            lowest = std::max(lowest, p->y);
            highest = std::min(highest, p->y);
        }
    }
    if (c.dies) {
        ASSERT_EQ(deaths.size(), 1u) << c.what;
        EXPECT_EQ(deaths[0].death.cause, DeathCause::leftScreen) << c.what;
        // At 400 units per second the top or bottom is 375 ms away and the side 250 ms, so a death
        // later than 600 ms would mean the edge was missed.
        EXPECT_LT(deaths[0].time - bornAt, 600) << c.what;
        return;
    }
    EXPECT_TRUE(deaths.empty()) << c.what;
    // A particle flying sideways keeps its y near 150 and would fail the checks for reaching both
    // edges.
    if (c.bounceY && (c.rotation == 0 || c.rotation == 180)) {
        // Up and down between the edges, never beyond them.
        EXPECT_LE(lowest, kHeight) << c.what;
        EXPECT_GE(highest, 0) << c.what;
        // A frame covers 400 / 60 = 6.7 units, so some sample must come within 10 units of each
        // edge if the particle really travels between them.
        EXPECT_GT(lowest, kHeight - 10) << c.what;
        EXPECT_LT(highest, 10) << c.what;
    }
}

// After the description a row gives rotation, `killOutside`, `bounceY` and `dies`. `bounceY` turns
// the flight only at the top and bottom: it saves the riser from `killOutside`, but does nothing
// for a particle that leaves at the left or right.
INSTANTIATE_TEST_SUITE_P(
    AtTheEdges, Edges,
    ::testing::Values(EdgeCase{"falls and bounces, killOutsideScreen off", 180, false, true, false},
                      EdgeCase{"rises and bounces, killOutsideScreen on", 0, true, true, false},
                      EdgeCase{"falls without bounce and dies", 180, true, false, true},
                      EdgeCase{"bounce does not save it at the side", 90, true, true, true},
                      EdgeCase{"wanders off the side without kill", 270, false, true, false},
                      EdgeCase{"wanders off the bottom without kill or bounce", 180, false, false, false}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(OneParticle, bornOnTheEdgeIsOnTheScreen) {
    // The bottom emitter stands on the edge itself; its particles must not die at birth.
    launch({{"velocityStart", 50}, {"lifeTime", 500}}, {100, kHeight}, 0);
    // In this time it climbs only about 5 units and uses up a fraction of its 500 ms, so a death
    // here could come only from the edge check.
    advance(100);
    EXPECT_TRUE(deaths.empty());
}

TEST_F(ParticleTest, emissionLineRunsAcrossTheEmittersDirection) {
    Emitter& up = makeEmitter("up", {100, 150}, 0);
    up.attach(makeType("p", {{"emissionShape", 1}, {"emissionRadius", 50}, {"lifeTime", 5000}}), 100, 400, 0);
    Emitter& right = makeEmitter("right", {100, 150}, 90);
    // Both emitters share the type "p", so only their rotation makes one line horizontal and the
    // other vertical.
    right.attach(*ps().particleType("p"), 100, 400, 0);
    up.start();
    right.start();
    advance(450);

    // These start values also catch an empty list: the spread would then be -2e9, which fails the
    // checks for more than 70.
    float xMin = 1e9f, xMax = -1e9f, yMin = 1e9f, yMax = -1e9f;
    for (Particle* p : up.particles()) {
        EXPECT_NEAR(p->y, 150, 1e-3);
        xMin = std::min(xMin, p->x);
        xMax = std::max(xMax, p->x);
    }
    for (Particle* p : right.particles()) {
        EXPECT_NEAR(p->x, 100, 1e-3);
        yMin = std::min(yMin, p->y);
        yMax = std::max(yMax, p->y);
    }
    // The type has no speed, so a particle still lies where it was born: at most `emissionRadius`,
    // 50 units, to either side of the emitter.
    EXPECT_GE(xMin, 50);
    EXPECT_LE(xMax, 150);
    EXPECT_GT(xMax - xMin, 70);  // 40 particles spread over most of the line
    EXPECT_GE(yMin, 100);
    EXPECT_LE(yMax, 200);
    EXPECT_GT(yMax - yMin, 70);
}

TEST_F(ParticleTest, birthVariationsStayInTheirRanges) {
    Emitter& e = makeEmitter("main", {100, 150}, 180);
    e.attach(makeType("p", {{"velocityStart", 100},
                            {"velocityVariation", 50},
                            {"directionVariation", 60},
                            {"rotationStart", 120},
                            {"rotationVariation", 80},
                            {"alphaStart", 0.5},
                            {"alphaVariation", 0.3},
                            {"scaleStart", 0.6},
                            {"scaleVariation", 0.4},
                            {"lifeTime", 5000},
                            {"killOutsideScreen", false}}),
             200, 500, 0);
    e.start();
    advance(510);
    // The pointers are kept over the frame below. With a life of 5 s and no kill at the edge none
    // dies in between, so `born` and `before` stay in step by index.
    const auto born = e.particles();
    ASSERT_EQ(born.size(), 100u);
    std::set<float> turns;
    for (Particle* p : born) {
        // 180 from the emitter, 120 from the start turn and 0 to 80 of variation give 300 to 380.
        // The sum is not wrapped at 360.
        EXPECT_GE(p->rotation, 300);
        EXPECT_LE(p->rotation, 380);
        EXPECT_FLOAT_EQ(p->rotation, std::round(p->rotation));  // whole degrees
        turns.insert(p->rotation);
        EXPECT_GE(p->xScale, 0.6f);
        EXPECT_LT(p->xScale, 1.0f);
    }
    // 81 whole degrees are possible, so a hundred draws that vary properly give far more than 30
    // different ones.
    EXPECT_GT(turns.size(), 30u);

    // One frame of flight shows the direction and the speed each was given.
    std::vector<Vec2> before;
    for (Particle* p : born) before.push_back({p->x, p->y});
    advance(1000.0 / 60);
    for (std::size_t i = 0; i < born.size(); ++i) {
        const Vec2 step = Vec2{born[i]->x, born[i]->y} - before[i];
        const float speed = std::hypot(step.x, step.y) * 60;
        // The screen's y points down, hence the minus sign: a step of (0, 2) gives atan2(0, -2),
        // which is 180 degrees.
        const float direction = std::atan2(step.x, -step.y) * 180 / 3.14159265f;  // 0 up, 180 down
        EXPECT_GE(speed, 100 - 0.5);
        EXPECT_LT(speed, 150 + 0.5);
        // Directions just past 180 come out negative, so -170 is first folded to 170, which is 10
        // degrees off. `directionVariation` is the whole width: 60 means 30 to either side.
        EXPECT_LE(std::abs(std::abs(direction) - 180), 30.01) << direction;
        EXPECT_GE(born[i]->alpha, 0.5f);
        EXPECT_LT(born[i]->alpha, 0.8f);
    }
}

TEST(ParticleSeed, theSameSeedGivesTheSameParticles) {
    auto run = [](std::uint64_t seed) {
        engine::Engine other({kWidth, kHeight, 1, 1});
        other.deviceProfile().seed = seed;
        auto& ps = other.particles();
        ps.startAutoUpdate();
        auto& e = ps.createEmitter("main", {100, 150});
        e.attach(
            ps.createParticleType(
                "p",
                {{"velocityStart", 100}, {"velocityVariation", 100}, {"directionVariation", 360}, {"lifeTime", 5000}}),
            50, 500, 0);
        e.start();
        other.loop().advance(600);
        std::vector<float> places;
        for (Particle* p : e.particles()) places.insert(places.end(), {p->x, p->y});
        return places;
    };
    // The runs use separate engines one after the other. A random source shared between engines
    // would have moved on after the first run and broken this equality.
    EXPECT_EQ(run(11), run(11));
    EXPECT_NE(run(11), run(12));
    // 50 per second for half a second is 25 particles with two coordinates each. This also rules
    // out that the lists above were equal because they were empty.
    EXPECT_EQ(run(11).size(), 50u);
}

}  // namespace
}  // namespace particles_test

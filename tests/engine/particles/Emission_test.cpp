// How many particles an emitter gives off, when, and that every one of them ends with exactly
// one death notification.

#include <algorithm>
#include <cmath>
#include <set>

#include "ParticleFixture.hpp"

namespace particles_test {
namespace {

// `rate` counts particles per second, while `duration` and `delay` are in milliseconds.
struct CountCase {
    const char* what;
    double rate;
    double duration;
    double delay;
    std::uint64_t births;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside CountCase. It
// makes a failing case show its description.
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.what; }

class EmissionCounts : public ParticleTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(EmissionCounts, givesOffWholeParticlesOfRateTimesDurationAndEachDiesOnce) {
    const CountCase& c = GetParam();
    Emitter& e = makeEmitter("main", {100, 150});
    e.attach(makeType("p", still(200)), c.rate, c.duration, c.delay);
    e.start();

    // The extra second outlasts the 200 ms lives, so even a particle born at the very end has died
    // before the counts are compared.
    advance(c.delay + c.duration + 1000);

    EXPECT_EQ(e.births(), c.births);
    EXPECT_EQ(deaths.size(), c.births);
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.isEmitting());
}

// Births are rate * duration / 1000, rounded down: 3 * 300 / 1000 = 0.9 gives none, and 1000 * 250
// / 1000 = 250 needs several births in one frame. Test names may hold only letters, digits and
// underscores, hence "case0" and so on instead of the descriptions.
INSTANTIATE_TEST_SUITE_P(RatesAndDurations, EmissionCounts,
                         ::testing::Values(CountCase{"one picture: 3 per second for 5 s", 3, 5000, 0, 15},
                                           CountCase{"two pictures: 7.5 rounds down", 3, 2500, 500, 7},
                                           CountCase{"three pictures: a third of 5 s", 3, 5000.0 / 3, 1000, 5},
                                           CountCase{"a burst", 100, 100, 0, 10},
                                           CountCase{"faster than the frames", 1000, 250, 0, 250},
                                           CountCase{"too short for one", 3, 300, 0, 0},
                                           CountCase{"no rate", 0, 1000, 0, 0}),
                         [](const auto& param) { return "case" + std::to_string(param.index); });

TEST_F(ParticleTest, firstParticleComesOneIntervalAfterTheDelay) {
    Emitter& e = makeEmitter("main", {100, 150});
    // Ten per second makes an interval of 100 ms, so births fall due at 600, 700, 800, 900 and
    // 1000 ms. The one due exactly at 1000 ms counts, which makes five.
    e.attach(makeType("p", still()), 10, 1000, 500);
    e.start();

    advance(590);
    EXPECT_EQ(e.births(), 0u);
    advance(20);  // 610 ms: 100 ms after the delay
    EXPECT_EQ(e.births(), 1u);
    advance(390);  // 1000 ms
    EXPECT_EQ(e.births(), 5u);
}

TEST_F(ParticleTest, attachmentsOfOneEmitterRunSideBySide) {
    Emitter& e = makeEmitter("main", {100, 150});
    e.attach(makeType("a.png", still(100)), 3, 2500, 0);
    // The delay shifts this run to 500..3000 ms without shortening it, so it still gives seven, as
    // 7.5 is rounded down.
    e.attach(makeType("b.png", still(100)), 3, 2500, 500);
    e.start();
    advance(4000);

    std::multiset<std::string> byType;
    for (const Death& d : deaths) byType.insert(d.death.typeName);
    EXPECT_EQ(byType.count("a.png"), 7u);
    EXPECT_EQ(byType.count("b.png"), 7u);
    EXPECT_EQ(deaths.front().death.emitterName, "main");
}

TEST_F(ParticleTest, nothingIsBornBeforeStart) {
    Emitter& e = makeEmitter("main", {100, 150});
    e.attach(makeType("p", still()), 10, 1000, 0);
    advance(2000);
    EXPECT_EQ(e.births(), 0u);
    EXPECT_FALSE(e.isEmitting());
}

TEST_F(ParticleTest, startingAgainBeginsTheRunAnewAndKeepsLiveParticles) {
    Emitter& e = makeEmitter("main", {100, 150});
    e.attach(makeType("p", still()), 10, 1000, 0);
    e.start();
    advance(550);
    ASSERT_EQ(e.births(), 5u);

    // The old run would have owed its sixth particle at 600 ms. Starting again drops that debt,
    // and the next one falls due at 650 ms. The new run then gives its full ten, 5 + 10 = 15 in
    // all.
    e.start();    // at 550 ms: counts begin again from here
    advance(90);  // 640 ms: the restarted run owes nothing yet
    EXPECT_EQ(e.births(), 5u);
    advance(20);  // 660 ms: 110 ms into the new run
    EXPECT_EQ(e.births(), 6u);
    advance(2000);
    EXPECT_EQ(e.births(), 15u);
    EXPECT_EQ(e.particleCount(), 15);
}

TEST_F(ParticleTest, loopingEmitterRepeatsItsRun) {
    Emitter& e = makeEmitter("main", {100, 150}, 0, true);
    e.attach(makeType("p", still(50)), 10, 500, 0);
    e.start();
    // One run is 10 * 500 / 1000 = 5 particles. The extra 10 ms lets the birth due at 2000 ms
    // happen, while the fifth run owes its first only at 2100 ms.
    advance(2010);
    EXPECT_EQ(e.births(), 20u);  // four runs of five
    EXPECT_TRUE(e.isEmitting());
    e.stop();
    advance(1000);
    EXPECT_EQ(e.births(), 20u);
    EXPECT_EQ(deaths.size(), 20u);
}

TEST_F(ParticleTest, endlessAttachmentEmitsUntilStopped) {
    Emitter& e = makeEmitter("main", {100, 150});
    // No duration means no end: 20 per second for 3 s gives 60, and only stop() ends the emission.
    e.attach(makeType("p", still(50)), 20, std::nullopt, 0);
    e.start();
    advance(3000);
    EXPECT_EQ(e.births(), 60u);
    EXPECT_TRUE(e.isEmitting());
    e.stop();
    advance(1000);
    EXPECT_EQ(e.births(), 60u);
    EXPECT_FALSE(e.isEmitting());
}

TEST_F(ParticleTest, typeAttachedDuringARunWaitsForTheNextStart) {
    Emitter& e = makeEmitter("main", {100, 150});
    e.attach(makeType("a", still()), 10, 1000, 0);
    e.start();
    advance(500);
    // Half of the first run is over here. It ends with the ten of "a" alone; the second start then
    // runs both attachments, 10 + 20 = 30.
    e.attach(makeType("b", still()), 10, 1000, 0);
    advance(1000);
    EXPECT_EQ(e.births(), 10u);
    e.start();
    advance(1100);
    EXPECT_EQ(e.births(), 30u);
}

TEST_F(ParticleTest, removedTypeIsEmittedNoMore) {
    Emitter& e = makeEmitter("main", {100, 150});
    e.attach(makeType("p", still()), 10, 2000, 0);
    e.start();
    advance(500);
    // Five of the twenty owed have been born by now, and the other fifteen are never given off.
    ps().removeParticleType("p");
    advance(2000);
    EXPECT_EQ(e.births(), 5u);
    EXPECT_EQ(e.particleCount(), 5);  // those alive fly on
}

// Deaths of every kind at once: lifetime, leaving the screen, fading, and touch-style kills.
TEST_F(ParticleTest, everyParticleEndsWithExactlyOneNotificationWhateverEndsIt) {
    Emitter& e = makeEmitter("main", {100, 150});
    e.attach(makeType("expires", still(300)), 20, 1000, 0);
    // The farthest corner is about 180 units from the emitter, less than half a second at 400
    // units per second, so these leave the screen long before their 5 s are over.
    e.attach(makeType("flies", {{"velocityStart", 400}, {"directionVariation", 360}, {"lifeTime", 5000}}), 20, 1000, 0);
    // Opacity falls from 1 to 0 in 250 ms, well inside the default life of 1000 ms, so fading is
    // what ends them.
    e.attach(makeType("fades", {{"fadeOutSpeed", -4}, {"killOutsideScreen", false}}), 20, 1000, 0);
    e.attach(makeType("killed", still()), 20, 1000, 0);
    e.start();
    for (int i = 0; i < 120; ++i) {
        advance(1000.0 / 60);
        for (Particle* p : e.particles())
            if (p->particleTypeName() == "killed") p->kill();
    }
    advance(6000);

    ASSERT_EQ(e.births(), 80u);
    EXPECT_EQ(deaths.size(), 80u);
    // A cause that never occurred reads as 0 through operator[], so it fails its check below.
    std::map<DeathCause, int> causes;
    for (const Death& d : deaths) ++causes[d.death.cause];
    EXPECT_EQ(causes[DeathCause::lifeTimeOver], 20);
    EXPECT_EQ(causes[DeathCause::leftScreen], 20);
    EXPECT_EQ(causes[DeathCause::fadedOut], 20);
    EXPECT_EQ(causes[DeathCause::killed], 20);
    EXPECT_EQ(ps().particleCount(), 0);
}

TEST_F(ParticleTest, busyWhileParticlesLiveOrFiniteEmissionIsOwed) {
    Emitter& e = makeEmitter("main", {100, 150});
    // The last birth falls at 1000 ms and its death at 1500 ms. At 1200 ms only living particles
    // keep the loop busy, and at 1800 ms nothing does.
    e.attach(makeType("p", still(500)), 10, 1000, 0);
    EXPECT_FALSE(engine.loop().busy());
    e.start();
    EXPECT_TRUE(engine.loop().busy());  // owed, none alive yet
    advance(1200);
    EXPECT_TRUE(engine.loop().busy());  // the last ones still alive
    advance(600);
    EXPECT_FALSE(engine.loop().busy());
}

}  // namespace
}  // namespace particles_test

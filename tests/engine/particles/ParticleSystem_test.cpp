// The library as the board uses it: types copied from their tables, start colours, touches on
// particles, pictures and animated strips, drawing above the screens, and clean-up.

#include <stdexcept>

#include "ParticleFixture.hpp"
#include "engine/display/Rectangle.hpp"

namespace particles_test {
namespace {

using engine::TouchEvent;
using engine::TouchPhase;

// The preset is changed in three places after makeType(), so the checks fail if the type shares
// it. With the later lifeTime of 100000, no death would come within the 200 ms waited here.
TEST_F(ParticleTest, typeCopiesItsTableWhenItIsMade) {
    json preset = still(100);
    preset["colorStart"] = {{"r", 1}, {"g", 0}, {"b", 0}};
    ParticleType& type = makeType("p", preset);
    // The board writes into its shared presets after the type is made.
    preset["lifeTime"] = 100000;
    preset["colorStart"] = {{"r", 0}, {"g", 0}, {"b", 1}};
    preset["velocityStart"] = 500;

    EXPECT_EQ(type.properties().lifeTime, 100);
    EXPECT_EQ(type.table()["lifeTime"], 100);
    Emitter& e = makeEmitter("main", {100, 150});
    Particle* p = bearOne(e, type);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->fillColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_NEAR(p->x, 100, 1e-4);
    advance(200);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].death.cause, DeathCause::lifeTimeOver);
}

TEST_F(ParticleTest, startColourTintsParticlesEmittedAfterItIsSet) {
    Emitter& e = makeEmitter("burst", {100, 150});
    ParticleType& type = makeType("ballp.png", still());
    Particle* plain = bearOne(e, type);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->fillColor(), (engine::Color{1, 1, 1, 1}));

    type.setProperty("colorStart", {{"r", 0.2}, {"g", 1.4}, {"b", 0.5}});  // above 1 shows as 1
    Particle* tinted = bearOne(e, type);
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->fillColor(), (engine::Color{0.2f, 1, 0.5f, 1}));
    EXPECT_EQ(plain->fillColor(), (engine::Color{1, 1, 1, 1}));  // born before: unchanged
}

TEST_F(ParticleTest, particlesDrawTintedAboveEveryScreen) {
    auto* cover = engine.sceneLayer().add<engine::Rectangle>(kWidth, kHeight);
    cover->anchorX = cover->anchorY = 0;
    cover->setFillColor({1, 0, 0, 1});
    // The colour is given as a JSON array in the order r, g, b, where other tests use an object
    // with named parts. The long lifeTime keeps the particle alive until the frame is read.
    ParticleType& type =
        makeType("p", {{"imageWidth", 40}, {"imageHeight", 40}, {"colorStart", {0, 1, 0}}, {"lifeTime", 100000}});
    Emitter& e = makeEmitter("main", {100, 150});
    ASSERT_NE(bearOne(e, type), nullptr);
    EXPECT_EQ(e.group()->parent(), &engine.particleLayer());

    engine::sdl::renderStage(engine);
    auto frame = graphics->readFrame();
    ASSERT_TRUE(frame.has_value());
    const engine::Rgba8 centre = frame->pixel(100, 150);
    EXPECT_EQ(centre.r, 0);
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(centre.b, 0);
    const engine::Rgba8 outside = frame->pixel(100, 100);  // 30 units above the 40 x 40 square
    EXPECT_EQ(outside.r, 255);
    EXPECT_EQ(outside.g, 0);
}

TEST_F(ParticleTest, touchOnAParticleReachesItsListenerAndKillEndsItAtTheNextUpdate) {
    std::vector<std::pair<TouchPhase, Particle*>> touches;
    ParticleTypeExtras extras;
    // The listener returns nothing: having one is enough for touch() below to report the event as
    // consumed.
    extras.onTouch = [&](const TouchEvent& event, Particle& particle) {
        touches.emplace_back(event.phase, &particle);
        EXPECT_EQ(event.target, &particle);
        // The kill time is set to the present instead of removing the particle here, so the
        // particle stays valid for the rest of this touch and ends when the next update finds its
        // time reached.
        particle.setKillTime(now());
    };
    ParticleType& type = makeType("heart.png", still(), std::move(extras));
    Emitter& e = makeEmitter("main", {100, 150});
    Particle* p = bearOne(e, type);
    ASSERT_NE(p, nullptr);

    // The picture has the default size of 16 x 16 around (100, 150), so it covers x 92 to 108 and
    // y 142 to 158, and (103, 148) lies inside.
    const bool consumed = engine.input().touch({.phase = TouchPhase::began, .id = 1, .position = {103, 148}});
    EXPECT_TRUE(consumed);
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_EQ(touches[0].second, p);
    EXPECT_TRUE(deaths.empty());  // touches take effect at the next update
    EXPECT_EQ(e.particleCount(), 1);

    advance(1000.0 / 60);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].death.cause, DeathCause::killed);
    EXPECT_EQ(deaths[0].death.typeName, "heart.png");
    EXPECT_NEAR(deaths[0].death.position.x, 100, 1e-3);
    EXPECT_NEAR(deaths[0].death.position.y, 150, 1e-3);
    engine.input().touch({.phase = TouchPhase::ended, .id = 1, .position = {103, 148}});
    advance(1000);
    EXPECT_EQ(deaths.size(), 1u);
}

TEST_F(ParticleTest, particleWithoutListenerLetsTouchesThrough) {
    Emitter& e = makeEmitter("main", {100, 150});
    ASSERT_NE(bearOne(e, makeType("p", still())), nullptr);
    EXPECT_FALSE(engine.input().touch({.phase = TouchPhase::began, .id = 1, .position = {100, 150}}));
}

TEST_F(ParticleTest, particleRemovedFromOutsideStillGetsItsOneNotification) {
    Emitter& e = makeEmitter("main", {100, 150});
    Particle* p = bearOne(e, makeType("p", still()));
    ASSERT_NE(p, nullptr);
    // This bypasses the particle's life time and kill time. The death is still reported once,
    // under the same cause as a kill time, and the emitter's count falls to 0.
    p->removeSelf();
    advance(100);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0].death.cause, DeathCause::killed);
    EXPECT_EQ(e.particleCount(), 0);
}

TEST_F(ParticleTest, cleanUpRemovesEverythingWithoutNotifications) {
    Emitter& e = makeEmitter("main", {100, 150});
    // The rate is in births per second, and nullopt sets no end to the emitting. 20 a second over
    // 500 ms is about 10 births; with a life of 300 ms about 6 are alive together, hence the check
    // for more than 5.
    e.attach(makeType("p", still(300)), 20, std::nullopt, 0);
    e.start();
    advance(500);
    ASSERT_GT(ps().particleCount(), 5);
    const std::size_t before = deaths.size();
    // Handles go empty when their object is destroyed, so they can still be asked after cleanUp(),
    // when e must not be touched. They are read after afterEvent(), so nothing is claimed about
    // the moment before it.
    engine::Handle<Emitter> handle(&e);
    engine::Handle<ParticleType> type(ps().particleType("p"));

    ps().cleanUp();
    engine.afterEvent();
    EXPECT_EQ(deaths.size(), before);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(type);
    EXPECT_EQ(ps().emitter("main"), nullptr);
    EXPECT_EQ(ps().particleCount(), 0);
    EXPECT_EQ(engine.particleLayer().numChildren(), 0);
    EXPECT_FALSE(ps().autoUpdating());

    advance(2000);
    EXPECT_EQ(deaths.size(), before);
    EXPECT_FALSE(engine.loop().busy());
}

TEST_F(ParticleTest, cleanUpInsideADeathListenerDropsTheDeathsStillQueued) {
    Emitter& e = makeEmitter("main", {100, 150});
    e.attach(makeType("p", still(100)), 1000, 5, 0);  // five born together, dying together
    int calls = 0;
    // The first call removes the emitters and particles while four more deaths wait to be
    // delivered; these are dropped, so calls stays at 1. The reference e must not be used once
    // this has run.
    e.setDeathListener([&](const ParticleDeath&) {
        ++calls;
        ps().cleanUp();
    });
    e.start();
    advance(500);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ps().particleCount(), 0);
}

TEST_F(ParticleTest, listenerMayRestartAnotherEmitterAtThePlaceOfDeath) {
    // The board's burst: every main particle that ends moves the burst emitter there and starts it.
    Emitter& burst = ps().createEmitter("burst", {100, 300});
    // Rate times duration gives the number: 100 a second for 100 ms makes the 10 births counted at
    // the end, and the main emitter's 1000 a second for 1 ms makes one.
    burst.attach(makeType("ballp.png", still(50)), 100, 100, 0);
    Emitter& main = makeEmitter("main", {40, 60});
    main.attach(makeType("heart.png", still(200)), 1000, 1, 0);
    main.setDeathListener([&](const ParticleDeath& d) {
        // The move has to come before start(), or the first particles could be born at the old
        // place, (100, 300).
        burst.setPosition(d.position);
        burst.start();
    });
    main.start();
    // The main particle lives 200 ms, so by 300 the burst is running and its particles of the last
    // 50 ms are alive. They do not move, so they are found where they were born.
    advance(300);
    ASSERT_GT(burst.particleCount(), 0);
    for (Particle* p : burst.particles()) {
        EXPECT_NEAR(p->x, 40, 1e-3);
        EXPECT_NEAR(p->y, 60, 1e-3);
    }
    advance(500);
    EXPECT_EQ(burst.births(), 10u);
}

TEST_F(ParticleTest, throwingListenerIsReportedAndTheOtherDeathsStillArrive) {
    Emitter& e = makeEmitter("main", {100, 150});
    e.attach(makeType("p", still(100)), 1000, 3, 0);
    int calls = 0;
    e.setDeathListener([&](const ParticleDeath&) {
        if (++calls == 1) throw std::runtime_error("listener failed");
    });
    e.start();
    advance(500);
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("listener failed"), std::string::npos);
}

TEST_F(ParticleTest, animatedStripPlaysItsPassesThenHoldsTheLastFrame) {
    // One 32 x 16 picture is cut into two 16 x 16 frames side by side. frame() counts from 1, so
    // frame 2 starts at x 16.
    engine::ImageSheet sheet{picture(32, 16), std::make_shared<const std::vector<engine::Rect>>(
                                                  std::vector<engine::Rect>{{0, 0, 16, 16}, {16, 0, 16, 16}})};
    json preset = still();
    // The time is that of one whole pass: 500 ms over 2 frames gives 250 ms a frame, and 2 passes
    // end at 1000 ms.
    preset["AnimationInfo"] = {{"name", "MyAnimation"}, {"start", 1},     {"count", 2},
                               {"time", 500},           {"loopCount", 2}, {"loopDirection", "forward"}};
    ParticleTypeExtras extras;
    extras.imageSheet = sheet;
    Emitter& e = makeEmitter("main", {100, 150});
    Particle* p = bearOne(e, makeType("strip", preset, std::move(extras)));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->frame(), 1);
    EXPECT_FLOAT_EQ(p->width(), 16);  // the frame's size, no imageWidth given

    std::vector<int> frames;
    for (double age : {100.0, 300.0, 600.0, 800.0, 1200.0, 2000.0}) {
        // The bracket is the particle's present age, its birth being one frame after time 0. The
        // step adds what is missing to the wanted age, such as 300 - 100 = 200 ms the second time.
        advance(age - (now() - 1000.0 / 60));
        frames.push_back(p->frame());
    }
    // Age 300 falls in the second frame of pass one; 600 is 100 ms into pass two, so frame 1
    // again; 1200 and 2000 lie past the end at 1000 and hold frame 2.
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 1, 2, 2, 2}));
}

TEST_F(ParticleTest, animatedStripTakesTheTablesSizeWhenGiven) {
    engine::ImageSheet sheet{picture(32, 16), std::make_shared<const std::vector<engine::Rect>>(
                                                  std::vector<engine::Rect>{{0, 0, 16, 16}, {16, 0, 16, 16}})};
    json preset = still();
    preset["imageWidth"] = 48;
    // Without a start the strip begins at its first frame: 200 ms over 2 frames gives 100 ms each,
    // so age 150 shows frame 2.
    preset["AnimationInfo"] = {{"count", 2}, {"time", 200}};
    ParticleTypeExtras extras;
    extras.imageSheet = sheet;
    Emitter& e = makeEmitter("main", {100, 150});
    Particle* p = bearOne(e, makeType("strip", preset, std::move(extras)));
    ASSERT_NE(p, nullptr);
    advance(150);
    EXPECT_EQ(p->frame(), 2);
    EXPECT_FLOAT_EQ(p->width(), 48);
    EXPECT_FLOAT_EQ(p->height(), 16);
}

TEST_F(ParticleTest, stillPictureShowsAtImageSizeDefaulting16) {
    Emitter& e = makeEmitter("main", {100, 150});
    Particle* small = bearOne(e, makeType("a", still()));
    Particle* big = bearOne(e, makeType("b", {{"imageWidth", 96}, {"imageHeight", 64}, {"lifeTime", 5000}}));
    ASSERT_NE(small, nullptr);
    ASSERT_NE(big, nullptr);
    EXPECT_FLOAT_EQ(small->width(), 16);
    EXPECT_FLOAT_EQ(small->height(), 16);
    EXPECT_FLOAT_EQ(big->width(), 96);
    EXPECT_FLOAT_EQ(big->height(), 64);
}

TEST_F(ParticleTest, emitterCanBeMovedAndTurnedAfterItIsMade) {
    Emitter& e = makeEmitter("main", {100, 300});
    e.setPosition({1, 270});
    e.setRotation(40);
    Particle* p = bearOne(e, makeType("p", {{"velocityStart", 100}, {"lifeTime", 5000}}));
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->x, 1, 1e-4);
    EXPECT_NEAR(p->y, 270, 1e-4);
    const Vec2 at{p->x, p->y};
    advance(100);
    // y grows downwards, so -dy is the upward part and atan2(dx, -dy) measures clockwise from
    // straight up. A heading of 40 degrees gives dx to -dy as 0.643 to 0.766, whatever the
    // distance covered.
    EXPECT_NEAR(std::atan2(p->x - at.x, -(p->y - at.y)) * 180 / 3.14159265, 40, 0.1);
}

TEST_F(ParticleTest, emitterNameInUseReplacesTheOldEmitterQuietly) {
    Emitter& old = makeEmitter("main", {100, 150});
    ASSERT_NE(bearOne(old, makeType("p", still())), nullptr);
    engine::Handle<Emitter> oldHandle(&old);
    // Reusing the name destroys the first emitter together with its particle, without a death
    // being recorded. The reference old is dangling from here on, so the handle is what gets
    // asked.
    Emitter& fresh = makeEmitter("main", {50, 50});
    EXPECT_FALSE(oldHandle);
    EXPECT_EQ(ps().emitter("main"), &fresh);
    advance(500);
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(ps().particleCount(), 0);
}

TEST_F(ParticleTest, markerShowsWhereTheEmitterStandsWhenAsked) {
    Emitter& e = ps().createEmitter("main", {30, 40}, 90, true);
    // The marker carries the emitter's position in its own x and y, so setPosition() shows in
    // marker->x. Hiding it leaves it in the group, and the pointer stays usable.
    auto* marker = e.group()->child(0);
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isVisible);
    e.setPosition({60, 70});
    EXPECT_FLOAT_EQ(marker->x, 60);
    EXPECT_FLOAT_EQ(marker->rotation, 90);
    e.setMarkerVisible(false);
    EXPECT_FALSE(marker->isVisible);
}

TEST_F(ParticleTest, describeListsEmittersAndTypes) {
    Emitter& e = makeEmitter("main", {100, 150});
    ASSERT_NE(bearOne(e, makeType("heart.png", still())), nullptr);
    const json d = engine.dumps().collect("particles");
    EXPECT_EQ(d["autoUpdate"], true);
    ASSERT_EQ(d["emitters"].size(), 1u);
    EXPECT_EQ(d["emitters"][0]["name"], "main");
    EXPECT_EQ(d["emitters"][0]["particles"], 1);
    EXPECT_EQ(d["types"], json::array({"heart.png"}));
}

}  // namespace
}  // namespace particles_test

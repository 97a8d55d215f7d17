// The board's reward effect on a headless engine (568 x 320 content units): emission per image
// count, the end callback and its limit, bursts and their colours, touch to pop, the reward
// pool, rewards off, debug-completion mode and the completion sound's channel.

#include "Classes/RewardEffect.hpp"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "Globals.hpp"
#include "engine/Engine.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "support/game/HeadlessGame.hpp"

namespace {

namespace ps = engine::particles;

// The package name passed to setUp takes part in choosing the set of effects, so tests that need
// this game's own set pass this one.
constexpr const char* kOwnPackage = "org.example.jigsaw";
constexpr const char* kCompletionSound = "Resource/Sounds/levelCompleted.mp3";
// One frame at 60 per second, about 16.7 ms; tests use it as the step and as the tolerance for
// times that can be seen only at a frame's end.
constexpr double kFrame = 1000.0 / 60.0;

// Holds a headless game and the reward effect under test, and records what the effect does: how
// often it called the end callback, the death count at each call, and when particles were born.
// Tests either let time run or hand deaths straight to the listener, which reaches a given count
// without waiting for particles to live out their time.
class RewardEffectTest : public ::testing::Test {
protected:
    RewardEffectTest() {
        G().config.packageName = kOwnPackage;
        // A fixed seed makes the random effects and burst colours the same in each run.
        G().session.random.seed(7);
        reward.callbacks.particlesEndCallback = [this] {
            ++endCalls;
            deathsAtEndCalls.push_back(reward.deathCount());
        };
    }

    ps::ParticleSystem& library() { return game.engine().particles(); }
    engine::audio::Audio& audio() { return game.engine().audio(); }
    // Dereferences the emitter, so call it only after a setUp that found an effect; for a puzzle
    // without one the library returns null.
    ps::Emitter& main() { return *library().emitter(RewardEffect::kMainEmitter); }
    engine::audio::Sound completionSound() { return audio().loadSound(kCompletionSound); }

    // Advances frame by frame for `ms`, noting the picture and birth time of every new particle.
    void watchBirths(double ms) {
        const double end = game.engine().loop().now() + ms;
        while (game.engine().loop().now() < end) {
            const auto before = main().births();
            game.advance(kFrame);
            const auto born = static_cast<std::size_t>(main().births() - before);
            const auto alive = main().particles();
            // New particles are taken from the end of the living ones, as many as the birth
            // counter rose. The min keeps the unsigned subtraction from wrapping when fewer
            // particles are alive than were born in this frame.
            for (std::size_t i = alive.size() - std::min(born, alive.size()); i < alive.size(); ++i)
                births[alive[i]->particleTypeName()].push_back(game.engine().loop().now());
        }
    }

    static ps::ParticleDeath deathOf(const std::string& picture, engine::Vec2 at = {100, 100}) {
        return {RewardEffect::kMainEmitter, picture, at, ps::DeathCause::lifeTimeOver};
    }

    // The build settings (the licensor pack's identifier) before the reward effect reads them.
    static bool loadBuildSettings(test::HeadlessGame& g) {
        // Returns a value so that it can run as a member's initializer, between the construction
        // of the game and that of the reward effect.
        g.engine().system().loadSettings(std::string(JIGSAW_SOURCE_DIR) + "/settings/build.json", {});
        return true;
    }

    // Members are built in the order they are declared: the game, then its settings, then the
    // reward effect. Moving reward above settingsLoaded would build it before the settings are
    // there.
    test::HeadlessGame game;
    bool settingsLoaded = loadBuildSettings(game);
    RewardEffect reward;
    int endCalls = 0;
    std::vector<int> deathsAtEndCalls;
    std::map<std::string, std::vector<double>> births;
};

// --- emission per image count --------------------------------------------------------------

struct EmissionCase {
    // The limit is the number of images times perImage. With two images each emits for 2500 ms,
    // which at three a second is 7.5, so 7 whole particles and a limit of 14 rather than 15.
    const char* package;
    const char* key;
    int limit;
    std::vector<std::string> images;
    int perImage;     // whole particles each image gives off
    double duration;  // ms each image emits
};

class RewardEmission : public RewardEffectTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(RewardEmission, eachImageEmitsThreePerSecondForItsShareAfterItsDelay) {
    const EmissionCase& c = GetParam();
    reward.setUp(c.key, c.package);
    ASSERT_EQ(reward.effect()->name, c.images);
    EXPECT_EQ(reward.particleLimit(), c.limit);

    reward.startCompletion({});
    // Long enough for the slowest case, a single image that emits for 5000 ms; three images end at
    // 1000 + 1667 ms.
    watchBirths(7000);

    for (std::size_t i = 0; i < c.images.size(); ++i) {
        const auto& times = births[c.images[i]];
        // Images start half a second apart in the order of the effect's list, so the third of
        // three gives its first particle at about 1000 + 333 ms.
        const double delay = 500.0 * static_cast<double>(i);
        ASSERT_EQ(static_cast<int>(times.size()), c.perImage) << c.images[i];
        // The first particle comes a third of a second after the image's delay, the last one
        // within the image's share of the time.
        EXPECT_NEAR(times.front(), delay + 1000.0 / 3, kFrame) << c.images[i];
        EXPECT_LE(times.back(), delay + c.duration + kFrame) << c.images[i];
    }
}

// The effect's key becomes the test's name, so keys here must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    ImageCounts, RewardEmission,
    ::testing::Values(EmissionCase{kOwnPackage, "heartBalloon", 15, {"heart.png"}, 15, 5000},
                      EmissionCase{"org.example.licensed.memory", "fruit4", 14, {"apple.png", "banana.png"}, 7, 2500},
                      EmissionCase{
                          kOwnPackage, "mixedBalloons", 15, {"blue.png", "red.png", "yellow.png"}, 5, 5000.0 / 3}),
    [](const auto& test) { return std::string(test.param.key); });

TEST_F(RewardEffectTest, emittersStayIdleUntilCompletion) {
    reward.setUp("heartBalloon", kOwnPackage);
    game.advance(3000);
    EXPECT_EQ(main().births(), 0u);
    EXPECT_FALSE(reward.isRunning());
    reward.startCompletion({});
    // The first particle is due after 333 ms, so one second is enough to see births.
    game.advance(1000);
    EXPECT_TRUE(reward.isRunning());
    EXPECT_GT(main().births(), 0u);
}

// --- the end callback -----------------------------------------------------------------------

TEST_F(RewardEffectTest, endCallbackRunsAtTheLimitAndAgainAtEveryLaterDeath) {
    // This effect's limit is 15: the 14 deaths before it stay silent, then the 15th and the 16th
    // each run the callback. Deaths of different pictures add to the same count.
    reward.setUp("mixedBalloons", kOwnPackage);
    for (int i = 0; i < 14; ++i) reward.MainParticleDestroyListener(deathOf("red.png"));
    EXPECT_EQ(endCalls, 0);
    reward.MainParticleDestroyListener(deathOf("red.png"));
    reward.MainParticleDestroyListener(deathOf("blue.png"));
    EXPECT_EQ(deathsAtEndCalls, (std::vector<int>{15, 16}));
}

TEST_F(RewardEffectTest, aWholeRewardEndsOnceEveryParticleHasEnded) {
    reward.setUp("heartBalloon", kOwnPackage);
    reward.startCompletion({});
    // Leaves time for the five seconds of emission and for the last particles to live out their
    // time.
    game.advance(20000);
    EXPECT_EQ(reward.deathCount(), 15);
    ASSERT_FALSE(deathsAtEndCalls.empty());
    EXPECT_EQ(deathsAtEndCalls.front(), 15);
    EXPECT_FALSE(reward.isRunning());
}

TEST_F(RewardEffectTest, debugCompletionModeEndsTheRewardAtTheFirstDeath) {
    // At this log level the reward ends at a count of 1, although heartBalloon's own limit is 15.
    G().session.LOG_LEVEL = 5;
    reward.setUp("heartBalloon", kOwnPackage);
    reward.MainParticleDestroyListener(deathOf("heart.png"));
    EXPECT_EQ(deathsAtEndCalls, (std::vector<int>{1}));
}

TEST_F(RewardEffectTest, rewardsOffEmitNothingAndEndRightAfterTheSoundStarts) {
    G().record.rewardSetting = false;
    bool soundPlayingAtEnd = false;
    // Replaces the fixture's callback, so it must count endCalls itself. Reading channel 3 inside
    // the callback shows that the sound was already playing when the reward ended.
    reward.callbacks.particlesEndCallback = [&] {
        soundPlayingAtEnd = audio().isPlaying(3);
        ++endCalls;
    };
    bool started = false;
    reward.callbacks.particlesStartCallback = [&] {
        started = true;
        // Together with the checks after startCompletion this fixes the order: start callback
        // first, end callback later in the same call.
        EXPECT_EQ(endCalls, 0);
    };

    reward.setUp("heartBalloon", kOwnPackage);
    reward.startCompletion(completionSound());
    EXPECT_TRUE(started);
    EXPECT_EQ(endCalls, 1);
    EXPECT_TRUE(soundPlayingAtEnd);
    // Runs as long as the wait of a puzzle without effect, to show that no second end call comes
    // from such a timer.
    game.advance(6000);
    EXPECT_EQ(main().births(), 0u);
    EXPECT_EQ(endCalls, 1);
}

TEST_F(RewardEffectTest, aPuzzleWithoutEffectRunsTheEndCallbackAfterSixSeconds) {
    reward.setUp(std::nullopt, kOwnPackage);
    EXPECT_FALSE(reward.hasEffect());
    EXPECT_EQ(library().emitter(RewardEffect::kMainEmitter), nullptr);

    reward.startCompletion({});
    // 5980 ms takes 359 frames, which end at 5983 ms. The next advance adds the 360th frame, which
    // reaches 6000 ms and lets the wait run out.
    game.advance(5980);  // in whole frames: 5983 ms
    EXPECT_EQ(endCalls, 0);
    game.advance(1);
    EXPECT_EQ(endCalls, 1);
}

TEST_F(RewardEffectTest, aRestartCancelsThePendingWaitOfAPuzzleWithoutEffect) {
    reward.setUp(std::nullopt, kOwnPackage);
    reward.startCompletion({});
    game.advance(3000);
    // The first wait would have ended at 6000 ms. Time runs on to 8000 ms, so a wait left alive
    // would show as an end call; the second setUp starts none, because startCompletion does not
    // follow it.
    reward.setUp(std::nullopt, kOwnPackage);
    game.advance(5000);
    EXPECT_EQ(endCalls, 0);
}

TEST_F(RewardEffectTest, missingCallbacksAreSkipped) {
    // Clears the callback that the fixture set, so the start and the deaths below run with neither
    // callback present.
    reward.callbacks.particlesStartCallback = nullptr;
    reward.callbacks.particlesEndCallback = nullptr;
    reward.setUp("giftup", kOwnPackage);
    reward.startCompletion(completionSound());
    for (int i = 0; i < 20; ++i) reward.MainParticleDestroyListener(deathOf("gift1.png"));
    EXPECT_EQ(reward.deathCount(), 20);
}

// --- bursts -----------------------------------------------------------------------------------

TEST_F(RewardEffectTest, aDeathFiresTheBurstWhereTheParticleEnded) {
    reward.setUp("starDrop", kOwnPackage);
    EXPECT_EQ(reward.burstParticleName(), "starp.png");
    auto* burst = library().emitter(RewardEffect::kBurstEmitter);
    ASSERT_NE(burst, nullptr);

    // The point differs from the burst emitter's position after setUp, so the check below proves
    // that the death moved it.
    reward.MainParticleDestroyListener(deathOf("bigstar.png", {123, 45}));
    EXPECT_EQ(burst->position(), (engine::Vec2{123, 45}));
    EXPECT_TRUE(burst->isEmitting());
    game.advance(100 + kFrame);
    EXPECT_EQ(burst->births(), 10u);  // 100 per second for 100 ms
    // Burst particles do not count as deaths of the reward.
    game.advance(5000);
    EXPECT_EQ(reward.deathCount(), 1);
}

TEST_F(RewardEffectTest, burstColoursFollowTheColourMap) {
    reward.setUp("starDrop", kOwnPackage);
    // The type is looked up once and read after each death: a death changes the colour of the
    // existing type instead of making a new one.
    auto* burstType = library().particleType("starp.png");
    ASSERT_NE(burstType, nullptr);

    reward.MainParticleDestroyListener(deathOf("bigstar.png"));
    const engine::Color yellow{1, 213 / 255.0f, 0, 1};
    ASSERT_TRUE(burstType->properties().colorStart);
    EXPECT_NEAR(burstType->properties().colorStart->g, yellow.g, 1e-6);
    EXPECT_EQ(burstType->properties().colorStart->b, 0);

    // A picture without an entry bursts in black.
    reward.MainParticleDestroyListener(deathOf("unlisted.png"));
    // The colour is set anew even without an entry; otherwise the yellow of the death before would
    // remain.
    EXPECT_EQ(*burstType->properties().colorStart, (engine::Color{0, 0, 0, 1}));
}

TEST_F(RewardEffectTest, randomBurstsAreBrightAndNewAtEveryDeath) {
    reward.setUp("giftup", kOwnPackage);
    std::set<std::vector<float>> seen;
    for (int i = 0; i < 20; ++i) {
        const engine::Color c = reward.burstColor("gift1.png");
        // The range goes past 1 on purpose here: burstColor returns the raw value, such as 1.3,
        // while the type's stored colour is checked separately below to be at most 1.
        for (float channel : {c.r, c.g, c.b}) {
            EXPECT_GE(channel, 0.5f);
            EXPECT_LT(channel, 1.5f);
        }
        seen.insert({c.r, c.g, c.b});
    }
    // Twenty draws give twenty different colours, so none is kept from one call to the next.
    EXPECT_EQ(seen.size(), 20u);
    // The library shows channels above 1 as 1.
    reward.MainParticleDestroyListener(deathOf("gift1.png"));
    const auto shown = *library().particleType("ballp.png")->properties().colorStart;
    for (float channel : {shown.r, shown.g, shown.b}) EXPECT_LE(channel, 1.0f);
}

// --- touch to pop -----------------------------------------------------------------------------

TEST_F(RewardEffectTest, touchingAParticlePlaysTheTapSoundAndEndsIt) {
    reward.setUp("giftup", kOwnPackage);  // p_shootUp: visible from birth
    reward.startCompletion({});
    // The first particle is born after 333 ms and the next one is not due until 667 ms, so exactly
    // one is there to touch.
    game.advance(400);
    ASSERT_EQ(main().particleCount(), 1);
    ps::Particle* particle = main().particles().front();
    // The position is copied before the tap, because the tap ends the particle and its pointer
    // must not be used afterwards.
    const engine::Vec2 at{particle->x, particle->y};

    game.tap(at.x, at.y);
    game.advance(kFrame);
    EXPECT_EQ(reward.deathCount(), 1);
    EXPECT_EQ(library().emitter(RewardEffect::kBurstEmitter)->position(), at);
    // The tap sound takes the first free channel from 2.
    EXPECT_EQ(audio().fileOn(2), "Resource/Images/Particles/pop2.mp3");
}

// --- the reward pool --------------------------------------------------------------------------

TEST_F(RewardEffectTest, restartsShowEveryEffectOnceBeforeAnyRepeats) {
    std::set<std::string> shown;
    for (int i = 0; i < 10; ++i) {
        reward.setUp("random", kOwnPackage);
        shown.insert(*reward.effectKey());
        // A draw takes one effect out of the pool of ten, leaving 9 after the first and 0 after
        // the tenth. The eleventh finds it empty, fills it with ten and takes one, which leaves 9
        // again.
        EXPECT_EQ(reward.poolSize(), 9u - static_cast<std::size_t>(i));
    }
    EXPECT_EQ(shown.size(), 10u);
    reward.setUp("random", kOwnPackage);  // the pool fills again
    EXPECT_EQ(reward.poolSize(), 9u);
}

TEST_F(RewardEffectTest, destroyEmptiesThePoolAndCleansTheLibraryUp) {
    reward.setUp("random", kOwnPackage);
    // Two draws leave eight effects in the pool, so the size of 0 after destroy and of 9 after the
    // next draw both come from emptying it.
    reward.setUp("random", kOwnPackage);
    reward.startCompletion({});
    game.advance(1000);
    ASSERT_GT(library().particleCount(), 0);

    reward.destroy();
    EXPECT_EQ(reward.poolSize(), 0u);
    EXPECT_EQ(library().particleCount(), 0);
    EXPECT_FALSE(library().autoUpdating());
    EXPECT_FALSE(reward.hasEffect());
    // Particles removed by destroy do not end the reward, so a scene being torn down gets no late
    // end call.
    EXPECT_EQ(endCalls, 0);
    reward.setUp("random", kOwnPackage);
    EXPECT_EQ(reward.poolSize(), 9u);
}

TEST_F(RewardEffectTest, theLicensorPackDrawsOnlyFromItsOwnSet) {
    std::set<std::string> shown;
    for (int i = 0; i < 18; ++i) {
        // The identifier comes from the build settings that the fixture loaded. 18 draws without a
        // repeat show that this pack's pool holds at least 18 effects, against ten for the game's
        // own package.
        reward.setUp("random", game.engine().system().settings().text("licensorPackID"));
        shown.insert(*reward.effectKey());
    }
    EXPECT_EQ(shown.size(), 18u);
    for (const auto& key : shown) EXPECT_TRUE(reward.config().particles.contains(key));
    EXPECT_FALSE(shown.contains("heartBalloon"));
}

TEST_F(RewardEffectTest, anUnknownKeyFallsBackToARandomEffect) {
    reward.setUp("noSuchEffect", kOwnPackage);
    // The assertion must come first, since the next line dereferences the key.
    ASSERT_TRUE(reward.effectKey());
    EXPECT_TRUE(reward.config().particles.contains(*reward.effectKey()));
    EXPECT_TRUE(game.logged("noSuchEffect"));
}

// --- set-up -----------------------------------------------------------------------------------

TEST_F(RewardEffectTest, aRestartForgetsTheRunningEffect) {
    reward.setUp("heartBalloon", kOwnPackage);
    reward.startCompletion({});
    // By now several particles are alive and emission is still going on, so the second setUp has a
    // running effect to clear: its count, its particles, its types and its emission.
    game.advance(2000);
    reward.MainParticleDestroyListener(deathOf("heart.png"));
    reward.setUp("starDrop", kOwnPackage);
    EXPECT_EQ(reward.deathCount(), 0);
    EXPECT_EQ(library().particleCount(), 0);
    EXPECT_EQ(library().particleType("heart.png"), nullptr);
    EXPECT_NE(library().particleType("bigstar.png"), nullptr);
    EXPECT_FALSE(reward.isRunning());
}

TEST_F(RewardEffectTest, emitterPositionsFollowTheEffectsPosition) {
    const engine::Vec2 size{568, 320};
    struct Row {
        const char* position;
        engine::Vec2 point;
        float rotation;
    };
    // Points are in content units and rotations in degrees. An unknown or empty position gives the
    // same placement as "bottom".
    const Row rows[] = {
        {"bottom", {284, 320}, 0},   {"top", {284, 0}, 180},       {"left", {0, 160}, 90},
        {"right", {568, 160}, 270},  {"bottomleft", {1, 288}, 40}, {"bottomright", {567, 288}, 320},
        {"sideways", {284, 320}, 0}, {"", {284, 320}, 0},
    };
    for (const Row& row : rows) {
        const auto placement = RewardEffect::emitterPlacement(row.position, size);
        EXPECT_EQ(placement.point, row.point) << row.position;
        EXPECT_EQ(placement.rotation, row.rotation) << row.position;
    }
    reward.setUp("starDrop", kOwnPackage);  // "top"
    EXPECT_EQ(main().position(), (engine::Vec2{284, 0}));
    EXPECT_EQ(main().rotation(), 180);
    // The burst emitter waits at the bottom centre even for an effect placed at the top; a death
    // then moves it to where the particle ended.
    EXPECT_EQ(library().emitter(RewardEffect::kBurstEmitter)->position(), (engine::Vec2{284, 320}));
}

TEST_F(RewardEffectTest, typesCarryTheirPicturesAndTheSharedPresetsValues) {
    reward.setUp("winterBalloons", "org.example.puzzles.winter");
    // Both effects have a type called red.png with different widths, 64 here and 96 below, so a
    // type left over from the first setUp would be noticed.
    EXPECT_EQ(library().particleType("red.png")->properties().imageWidth, 64);
    EXPECT_EQ(library().particleType("red.png")->properties().imagePath, "Resource/Images/Particles/red.png");
    reward.setUp("mixedBalloons", kOwnPackage);
    EXPECT_EQ(library().particleType("red.png")->properties().imageWidth, 96);
    EXPECT_EQ(library().particleType("ballp.png")->properties().imagePath, "Resource/Images/Particles/ballp.png");
}

TEST_F(RewardEffectTest, animatedEffectsPlayTwoFrameStrips) {
    reward.setUp("butterflies", "org.example.puzzles.pets");
    // The reference stays valid only while this effect is set up, as a later setUp removes its
    // types.
    const auto& state = *library().particleType("butterfly_anim.png")->state();
    ASSERT_TRUE(state.imageSheet);
    EXPECT_EQ(state.imageSheet->frameCount(), 2);
    ASSERT_TRUE(state.properties.animation);
    EXPECT_EQ(state.properties.animation->time, 500);
    EXPECT_EQ(state.properties.animation->loopCount, 10);
}

// --- the completion sound ---------------------------------------------------------------------

TEST_F(RewardEffectTest, theCompletionSoundTakesTheFirstFreeChannelFromThreeAndRestoresItsVolume) {
    // Two different volumes show that each channel gets its own value back and not the other's.
    audio().setVolume(3, 0.3);
    audio().setVolume(4, 0.8);
    const auto sound = completionSound();
    ASSERT_TRUE(sound);
    reward.setUp("heartBalloon", kOwnPackage);
    reward.startCompletion(sound);
    EXPECT_EQ(reward.completionChannel(), 3);
    EXPECT_TRUE(audio().isPlaying(3));

    // Debug-completion mode completes again while the first sound plays.
    reward.startCompletion(sound);
    EXPECT_EQ(reward.completionChannel(), 4);
    // Changing the volumes while the sounds play makes the restoring visible. It happens once the
    // stopped sounds have been noticed, so a frame must pass before the volumes are read.
    audio().setVolume(3, 0.1);
    audio().setVolume(4, 0.2);
    audio().stop(3);
    audio().stop(4);
    game.advance(kFrame);
    EXPECT_DOUBLE_EQ(audio().volume(3), 0.3);
    EXPECT_DOUBLE_EQ(audio().volume(4), 0.8);
}

TEST_F(RewardEffectTest, stopRewardSoundFadesTheChannelOutOverOneSecond) {
    audio().setVolume(3, 0.3);
    const auto sound = completionSound();
    const auto length = audio().durationMs(sound);
    ASSERT_TRUE(length);
    // The checks run up to about 1020 ms after the start and still expect the sound to be playing
    // then.
    ASSERT_GT(*length, 1200) << "the fade needs a sound that outlasts it";
    reward.setUp("heartBalloon", kOwnPackage);
    reward.startCompletion(sound);
    reward.stopRewardSound();

    game.advance(500);
    // Halfway through the fade the channel is at half of its 0.3.
    EXPECT_NEAR(audio().volume(3), 0.15, 0.01);
    game.advance(520);
    EXPECT_EQ(audio().volume(3), 0);
    // The fade silences the channel but does not stop it. The sound plays on at volume 0 to its
    // own end, and then the channel gets its 0.3 back for whatever uses it next.
    EXPECT_TRUE(audio().isPlaying(3));
    game.advance(*length);
    EXPECT_FALSE(audio().isPlaying(3));
    EXPECT_DOUBLE_EQ(audio().volume(3), 0.3);
}

TEST_F(RewardEffectTest, stopRewardSoundDoesNothingWhenNothingPlays) {
    audio().setVolume(3, 0.3);
    // Called once before any setUp and once after a completion without a sound. The 1500 ms that
    // follow outlast the fade, so one started by mistake would have lowered the volume.
    reward.stopRewardSound();
    reward.setUp("heartBalloon", kOwnPackage);
    reward.startCompletion({});
    reward.stopRewardSound();
    game.advance(1500);
    EXPECT_DOUBLE_EQ(audio().volume(3), 0.3);
}

}  // namespace

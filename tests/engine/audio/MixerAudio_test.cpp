// The SDL2_mixer backend, on SDL's dummy audio driver so that it runs without a sound card.
// Sounds really mix in real time here, so each wait has a generous upper bound and the tests
// check what happened, never how long it took.

#include "sdl/MixerAudio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "Mp3Fixture.hpp"
#include "engine/core/Loop.hpp"
#include "support/HangGuard.hpp"
#include "support/ScratchDir.hpp"

namespace {

using engine::audio::PlayEnded;

class MixerAudioTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir = new test::ScratchDir("mixer");
        test::makeToneMp3(dir->path() / "blip.mp3", 150);
        test::makeToneMp3(dir->path() / "tune.mp3", 300, "-b 128", 44100, 2);
    }
    static void TearDownTestSuite() {
        delete dir;
        dir = nullptr;
    }

    MixerAudioTest() : audio(engine::sdl::makeMixerAudio(loop)) {}

    // Runs the loop in real time until `done` or a hang.
    template <class Done>
    bool pumpUntil(Done done) {
        for (const test::HangGuard guard; !done();) {
            if (guard.expired()) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            loop.advance(engine::Loop::kFramePeriod);
        }
        return true;
    }

    static inline test::ScratchDir* dir = nullptr;
    engine::Loop loop;
    std::unique_ptr<engine::audio::Audio> audio;
    std::vector<PlayEnded> ends;
    std::function<void(const PlayEnded&)> record = [this](const PlayEnded& e) { ends.push_back(e); };
};

TEST_F(MixerAudioTest, decodesMp3WholeAndStreamedWithTheirLengths) {
    const auto blip = audio->loadSound((dir->path() / "blip.mp3").string());
    const auto tune = audio->loadStream((dir->path() / "tune.mp3").string());
    ASSERT_TRUE(blip);
    ASSERT_TRUE(tune);
    // A decoder may keep some of the encoder's padding: within a few frames.
    EXPECT_NEAR(*audio->durationMs(blip), 150.0, 80.0);
    ASSERT_TRUE(audio->durationMs(tune));
    EXPECT_NEAR(*audio->durationMs(tune), 300.0, 80.0);
    EXPECT_FALSE(audio->loadSound((dir->path() / "missing.mp3").string()));
    EXPECT_FALSE(audio->loadStream((dir->path() / "missing.mp3").string()));
}

TEST_F(MixerAudioTest, soundsAndStreamsEndWithCompletedCallbacks) {
    const auto blip = audio->loadSound((dir->path() / "blip.mp3").string());
    const auto tune = audio->loadStream((dir->path() / "tune.mp3").string());
    const auto tuneAgain = audio->loadStream((dir->path() / "tune.mp3").string());
    ASSERT_EQ(audio->play(blip, {.channel = 2, .loops = 1, .onComplete = record}), 2);
    ASSERT_EQ(audio->play(tune, {.channel = 1, .onComplete = record}), 1);
    // A second stream at once plays beside the first rather than taking its place.
    ASSERT_EQ(audio->play(tuneAgain, {.channel = 3, .onComplete = record}), 3);
    ASSERT_TRUE(pumpUntil([&] { return ends.size() == 3; }));
    for (const auto& e : ends) EXPECT_TRUE(e.completed) << "channel " << e.channel;
    for (int c = 1; c <= 3; ++c) EXPECT_TRUE(audio->isFree(c));
}

TEST_F(MixerAudioTest, stoppingAnEndlessStreamFreesTheMusicSlotForTheNext) {
    const auto tune = audio->loadStream((dir->path() / "tune.mp3").string());
    ASSERT_EQ(audio->play(tune, {.channel = 1, .loops = -1, .onComplete = record}), 1);
    audio->setVolume(1, 0.3);
    loop.advance(100);
    audio->stop(1);
    loop.drainPosted();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].completed);
    ASSERT_EQ(audio->play(tune, {.channel = 1, .onComplete = record}), 1);
    ASSERT_TRUE(pumpUntil([&] { return ends.size() == 2; }));
    EXPECT_TRUE(ends[1].completed);
}

TEST_F(MixerAudioTest, disposingWhilePlayingReportsAStop) {
    const auto blip = audio->loadSound((dir->path() / "blip.mp3").string());
    ASSERT_EQ(audio->play(blip, {.channel = 5, .loops = -1, .onComplete = record}), 5);
    audio->dispose(blip);
    loop.advance(100);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].completed);
    EXPECT_TRUE(audio->isFree(5));
}

}  // namespace

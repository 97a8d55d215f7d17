// Channels, volumes and end callbacks of Audio, on the headless backend's virtual clock.

#include "engine/audio/Audio.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include "Mp3Fixture.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Loop.hpp"
#include "headless/VirtualAudio.hpp"
#include "support/ScratchDir.hpp"

namespace {

using engine::audio::PlayEnded;
using engine::audio::PlayOptions;
using engine::audio::Sound;

// Sound files are made once for the whole suite: lame is slow next to the tests.
class SoundFiles : public testing::Environment {
public:
    // Null until SetUp runs, which is after static initialisation, so test parameters and globals
    // must not read it.
    static inline test::ScratchDir* dir = nullptr;
    void SetUp() override {
        dir = new test::ScratchDir("audio");
        std::filesystem::create_directories(dir->path() / "Sounds");
        test::makeToneMp3(dir->path() / "Sounds/short.mp3", 500);
        test::makeToneMp3(dir->path() / "Sounds/long.mp3", 2000);
        // A file that exists but holds no audio, to test a failed decode apart from a missing
        // file.
        std::ofstream(dir->path() / "Sounds/notes.txt") << "not a sound";
    }
    void TearDown() override {
        delete dir;
        dir = nullptr;
    }
};
// The variable exists only so that the registration runs before main. GoogleTest owns the
// environment and deletes it.
const auto* const g_soundFiles = testing::AddGlobalTestEnvironment(new SoundFiles);

// Each test starts with a new loop at time 0 and a new Audio on it. Time moves only when the test
// advances the loop, so end times can be checked closely without waiting.
class AudioTest : public testing::Test {
protected:
    AudioTest() {
        // Relative names such as "Sounds/short.mp3" are looked up under this folder. The setting
        // is shared by the whole process, so each fixture sets it again.
        engine::directories().resource = SoundFiles::dir->path();
        auto out = std::make_unique<engine::headless::VirtualAudio>(loop);
        // Kept before the move, as `audio` owns the output from the next line on.
        virtualOut = out.get();
        audio = std::make_unique<engine::audio::Audio>(loop, std::move(out));
        shortSound = audio->loadSound("Sounds/short.mp3");
        longSound = audio->loadStream("Sounds/long.mp3");
    }

    // Plays and records the end of the play in `ends`.
    int playRecorded(Sound sound, int channel, int loops = 0) {
        return audio->play(sound, {.channel = channel, .loops = loops, .onComplete = [this](const PlayEnded& e) {
                                       ends.push_back(e);
                                       endTimes.push_back(loop.now());
                                   }});
    }

    // Declared before `audio` so that it outlives it; Audio and its output both work on this loop.
    engine::Loop loop;
    engine::headless::VirtualAudio* virtualOut = nullptr;
    std::unique_ptr<engine::audio::Audio> audio;
    Sound shortSound;  // 500 ms
    Sound longSound;   // 2000 ms, streamed
    std::vector<PlayEnded> ends;
    std::vector<double> endTimes;
};

TEST_F(AudioTest, loadsReadTheLengthAndFailuresGiveAnEmptySound) {
    ASSERT_TRUE(shortSound);
    ASSERT_TRUE(longSound);
    EXPECT_NEAR(*audio->durationMs(shortSound), 500.0, 0.5);
    EXPECT_NEAR(*audio->durationMs(longSound), 2000.0, 0.5);
    // No channel count was passed to Audio, so this is its default; allChannels() and the loops
    // over channels rely on the same 32.
    EXPECT_EQ(audio->channelCount(), 32);

    // A missing file and a file that is no sound fail alike: an empty Sound, with no exception.
    // Playing one returns 0, meaning no channel.
    const Sound missing = audio->loadSound("Sounds/missing.mp3");
    const Sound notSound = audio->loadStream("Sounds/notes.txt");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(notSound);
    EXPECT_EQ(audio->play(missing), 0);
    EXPECT_FALSE(audio->durationMs(missing));
}

// `busy` channels play without end, `paused` ones are started and then paused, and the search
// begins at `from`. An `expected` of 0 means that no channel is free.
struct FreeChannelCase {
    const char* name;
    std::vector<int> busy;
    std::vector<int> paused;
    int from;
    int expected;
};

// WithParamInterface adds only GetParam. TestWithParam would bring in a second testing::Test base
// beside the one from AudioTest.
class FirstFreeChannel : public AudioTest, public testing::WithParamInterface<FreeChannelCase> {};

TEST_P(FirstFreeChannel, skipsBusyAndPausedChannels) {
    const auto& c = GetParam();
    for (int ch : c.busy) ASSERT_EQ(audio->play(longSound, {.channel = ch, .loops = -1}), ch);
    for (int ch : c.paused) {
        ASSERT_EQ(audio->play(longSound, {.channel = ch}), ch);
        audio->pause(ch);
    }
    EXPECT_EQ(audio->findFreeChannel(c.from), c.expected);
    // Playing on channel 0 takes the first free channel from 1.
    const int firstFromOne = audio->findFreeChannel(1);
    // With no channel given, play picks the same one as findFreeChannel(1). In "allBusy" both are
    // 0, so the play is refused.
    EXPECT_EQ(audio->play(shortSound), firstFromOne);
}

// Has to cover the default channel count exactly: with fewer, "allBusy" would still find a free
// channel; with more, the extra plays would be refused.
std::vector<int> allChannels() {
    std::vector<int> all;
    for (int c = 1; c <= 32; ++c) all.push_back(c);
    return all;
}

// In "from3_below3Ignored" channel 1 is free but lies before the start, so 3 is the answer. In
// "from2_gap" channel 3 is found between the busy 2 and 4. The names end up in the test names, so
// they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FirstFreeChannel,
                         testing::Values(FreeChannelCase{"from2_musicOn1", {1}, {}, 2, 2},
                                         FreeChannelCase{"from2_twoBusy", {1, 2}, {}, 2, 3},
                                         FreeChannelCase{"from2_gap", {1, 2, 4}, {}, 2, 3},
                                         FreeChannelCase{"from2_pausedCountsAsBusy", {1}, {2}, 2, 3},
                                         FreeChannelCase{"from3_below3Ignored", {2}, {}, 3, 3},
                                         FreeChannelCase{"from3_threeBusy", {1, 2, 3}, {}, 3, 4},
                                         FreeChannelCase{"from3_run", {3, 4, 5}, {}, 3, 6},
                                         FreeChannelCase{"from3_nothingBusy", {}, {}, 3, 3},
                                         FreeChannelCase{"from0_meansFrom1", {}, {}, 0, 1},
                                         FreeChannelCase{"pastTheLast", {}, {}, 33, 0},
                                         FreeChannelCase{"allBusy", allChannels(), {}, 2, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AudioTest, aBusyChannelRefusesAPlayAndKeepsWhatItPlays) {
    ASSERT_EQ(playRecorded(longSound, 1, -1), 1);
    // A busy channel and numbers outside the range all give 0; the play is not moved to another
    // channel.
    EXPECT_EQ(audio->play(shortSound, {.channel = 1}), 0);
    EXPECT_EQ(audio->play(shortSound, {.channel = 33}), 0);
    EXPECT_EQ(audio->play(shortSound, {.channel = -1}), 0);
    EXPECT_EQ(audio->fileOn(1), "Sounds/long.mp3");
    // 5000 ms is two and a half times the sound's length, so it has looped by now and must neither
    // have ended nor been replaced.
    loop.advance(5000);
    EXPECT_TRUE(audio->isPlaying(1));
    EXPECT_TRUE(ends.empty());
}

// For channels 0 and 33, which do not exist, `expected` is 0.0, the answer volume() gives outside
// the range.
struct VolumeCase {
    const char* name;
    int channel;
    double set;
    double expected;  // read back from the same channel
};

class ChannelVolume : public AudioTest, public testing::WithParamInterface<VolumeCase> {};

TEST_P(ChannelVolume, isKeptPerChannelAndClamped) {
    const auto& c = GetParam();
    audio->setVolume(c.channel, c.set);
    EXPECT_DOUBLE_EQ(audio->volume(c.channel), c.expected);
    // The other channels keep their own volume.
    for (int ch = 1; ch <= 32; ++ch) {
        if (ch != c.channel) {
            EXPECT_DOUBLE_EQ(audio->volume(ch), 1.0) << "channel " << ch;
        }
    }
}

// -1.0 is raised to 0.0 and 2.5 lowered to 1.0. NaN is not clamped but dropped, so the channel
// keeps its starting volume of 1.0.
INSTANTIATE_TEST_SUITE_P(Cases, ChannelVolume,
                         testing::Values(VolumeCase{"music", 1, 0.3, 0.3}, VolumeCase{"mute", 2, 0.0, 0.0},
                                         VolumeCase{"last", 32, 0.5, 0.5}, VolumeCase{"belowZero", 3, -1.0, 0.0},
                                         VolumeCase{"aboveOne", 3, 2.5, 1.0},
                                         VolumeCase{"nanIgnored", 3, std::numeric_limits<double>::quiet_NaN(), 1.0},
                                         VolumeCase{"channelZeroIgnored", 0, 0.5, 0.0},
                                         VolumeCase{"pastTheLastIgnored", 33, 0.5, 0.0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AudioTest, aChannelKeepsItsVolumeFromOneSoundToTheNext) {
    audio->setVolume(3, 0.3);
    ASSERT_EQ(playRecorded(shortSound, 3), 3);
    // 600 ms is past the 500 ms sound, so the channel is free again for the second play.
    loop.advance(600);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_DOUBLE_EQ(audio->volume(3), 0.3);
    ASSERT_EQ(audio->play(shortSound, {.channel = 3}), 3);
    // The dump starts at channel 1, so index 2 is channel 3.
    EXPECT_DOUBLE_EQ(audio->channelsJson()[2]["volume"], 0.3);
}

TEST_F(AudioTest, theEndCallbackRunsOnTheVirtualClockWithTheChannelFree) {
    bool freeInCallback = false;
    // Starting at 100 instead of 0 tells an end counted from the play's start (600) from one
    // counted from the clock's zero (500).
    loop.advance(100);
    ASSERT_EQ(audio->play(shortSound, {.channel = 2,
                                       .onComplete =
                                           [&](const PlayEnded& e) {
                                               // Read inside the callback: the channel must be
                                               // freed before the callback runs, or a callback
                                               // could not start the next sound on it.
                                               freeInCallback = audio->isFree(e.channel);
                                               ends.push_back(e);
                                               endTimes.push_back(loop.now());
                                           }}),
              2);
    loop.advanceTo(599);
    EXPECT_TRUE(audio->isPlaying(2));
    EXPECT_TRUE(ends.empty());
    // Jumps past the end in one step, yet the callback must read about 600 and not 700, since the
    // clock stops at each due moment on the way.
    loop.advanceTo(700);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(endTimes[0], 600.0, 0.5);
    EXPECT_EQ(ends[0].channel, 2);
    EXPECT_EQ(ends[0].sound, shortSound);
    EXPECT_TRUE(ends[0].completed);
    EXPECT_TRUE(freeInCallback);
    EXPECT_FALSE(audio->fileOn(2));
}

struct LoopsCase {
    const char* name;
    int loops;
    double endsAt;  // ms; < 0: never ends by itself
};

class PlayLoops : public AudioTest, public testing::WithParamInterface<LoopsCase> {};

// `loops` counts the repeats after the first pass: 3 gives four passes, 4 x 500 = 2000 ms. Any
// negative value is endless, not only -1.
TEST_P(PlayLoops, playLoopsPlusOneTimes) {
    const auto& c = GetParam();
    ASSERT_EQ(playRecorded(shortSound, 2, c.loops), 2);
    // Long enough for 20 passes of the 500 ms sound, so a play that should end has ended by now.
    loop.advance(10000);
    if (c.endsAt < 0) {
        EXPECT_TRUE(ends.empty());
        EXPECT_TRUE(audio->isPlaying(2));
        audio->stop(2);
        // stop() only posts the callback. This runs it without moving the clock.
        loop.drainPosted();
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_FALSE(ends[0].completed);
    } else {
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_NEAR(endTimes[0], c.endsAt, 0.5);
        EXPECT_TRUE(ends[0].completed);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayLoops,
                         testing::Values(LoopsCase{"once", 0, 500}, LoopsCase{"twice", 1, 1000},
                                         LoopsCase{"fourTimes", 3, 2000}, LoopsCase{"endless", -1, -1},
                                         LoopsCase{"belowMinusOneIsEndless", -5, -1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AudioTest, pauseHoldsTheEndAndResumePlaysWhatWasLeft) {
    ASSERT_EQ(playRecorded(shortSound, 2), 2);
    loop.advanceTo(200);
    audio->pause(2);
    EXPECT_TRUE(audio->isPaused(2));
    EXPECT_FALSE(audio->isPlaying(2));
    EXPECT_FALSE(audio->isFree(2));
    EXPECT_EQ(audio->fileOn(2), "Sounds/short.mp3");
    // Far past the end at 500 that the play would have had without the pause.
    loop.advanceTo(5000);
    EXPECT_TRUE(ends.empty());
    // Were the remaining time worked out again here, at 5000, the 300 ms still left would be lost.
    audio->pause(2);  // pausing twice changes nothing
    audio->resume(2);
    EXPECT_TRUE(audio->isPlaying(2));
    audio->resume(2);  // resuming a playing channel changes nothing
    loop.advanceTo(6000);
    ASSERT_EQ(ends.size(), 1u);
    // 200 of 500 ms were played before the pause, so 300 are left: resumed at 5000, the play ends
    // at 5300.
    EXPECT_NEAR(endTimes[0], 5300.0, 0.5);
    EXPECT_TRUE(ends[0].completed);
}

struct StopCase {
    const char* name;
    bool pauseFirst;
    int stopChannel;  // 0: every channel
};

class StopEndsThePlay : public AudioTest, public testing::WithParamInterface<StopCase> {};

// Channel 1 loops without end beside channel 2, to show whether a stop reaches only the channel it
// names or, with 0, both.
TEST_P(StopEndsThePlay, withCompletedFalseAfterTheCall) {
    const auto& c = GetParam();
    ASSERT_EQ(playRecorded(shortSound, 2), 2);
    ASSERT_EQ(playRecorded(longSound, 1, -1), 1);
    loop.advanceTo(100);
    if (c.pauseFirst) audio->pause(2);
    audio->stop(c.stopChannel);
    EXPECT_TRUE(audio->isFree(2));
    EXPECT_TRUE(ends.empty()) << "the callback is posted, not run inside stop()";
    loop.advanceTo(1000);
    const std::size_t expected = c.stopChannel == 0 ? 2 : 1;
    ASSERT_EQ(ends.size(), expected);
    for (std::size_t i = 0; i < expected; ++i) {
        EXPECT_FALSE(ends[i].completed);
        // The callbacks were posted at 100 and run before the clock moves on, so they read 100
        // although the loop goes to 1000.
        EXPECT_NEAR(endTimes[i], 100.0, 0.5);
    }
    EXPECT_EQ(audio->isPlaying(1), c.stopChannel == 2);
    audio->stop(2);  // stopping an idle channel reports nothing
    loop.advance(100);
    EXPECT_EQ(ends.size(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StopEndsThePlay,
                         testing::Values(StopCase{"playing", false, 2}, StopCase{"paused", true, 2},
                                         StopCase{"everyChannel", false, 0}, StopCase{"everyChannelPaused", true, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AudioTest, aStoppedPlayNeverEndsTheNextOneOnItsChannel) {
    ASSERT_EQ(playRecorded(shortSound, 2), 2);
    loop.advanceTo(400);
    audio->stop(2);
    // The channel can be played again straight after stop(), while the first play's callback is
    // still waiting in the loop.
    ASSERT_EQ(playRecorded(shortSound, 2), 2);
    loop.advanceTo(2000);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_FALSE(ends[0].completed);
    EXPECT_TRUE(ends[1].completed);
    // The stopped play would have ended at 500. Had its timer survived, it would have ended the
    // second play after only 100 ms.
    EXPECT_NEAR(endTimes[1], 900.0, 0.5);  // 500 ms after its own start, not the first one's end
}

TEST_F(AudioTest, disposingAPlayingSoundStopsEachOfItsChannels) {
    ASSERT_EQ(playRecorded(shortSound, 2), 2);
    ASSERT_EQ(playRecorded(shortSound, 3), 3);
    audio->pause(3);
    ASSERT_EQ(playRecorded(longSound, 4), 4);
    loop.advanceTo(100);
    audio->dispose(shortSound);
    EXPECT_TRUE(audio->isFree(2));
    EXPECT_TRUE(audio->isFree(3));
    // The handle still exists but its sound is gone, so it now acts like an empty Sound.
    EXPECT_EQ(audio->play(shortSound, {.channel = 5}), 0);
    EXPECT_FALSE(audio->durationMs(shortSound));
    audio->dispose(shortSound);  // twice is harmless
    loop.advanceTo(3000);
    // Two ends come from the dispose, posted in channel order and including the paused channel 3.
    // The third is the long sound finishing.
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(ends[0].channel, 2);
    EXPECT_FALSE(ends[0].completed);
    EXPECT_EQ(ends[1].channel, 3);
    EXPECT_FALSE(ends[1].completed);
    EXPECT_EQ(ends[2].channel, 4);  // the other sound played on to its end
    EXPECT_TRUE(ends[2].completed);
    EXPECT_NEAR(endTimes[2], 2000.0, 0.5);
}

TEST_F(AudioTest, aCallbackMayPlayAgainOnItsOwnChannel) {
    int plays = 0;
    // The function captures itself by reference to start the next play. It must therefore stay in
    // scope while the loop can still call it or a copy of it.
    std::function<void(const PlayEnded&)> again = [&](const PlayEnded& e) {
        if (++plays < 3) {
            EXPECT_EQ(audio->play(shortSound, {.channel = e.channel, .onComplete = again}), e.channel);
        }
    };
    ASSERT_EQ(audio->play(shortSound, {.channel = 2, .onComplete = again}), 2);
    // The plays end at 500, 1000 and 1500, with no gap between them. At 1499 two callbacks have
    // run; the third comes exactly at 1500 and starts nothing.
    loop.advanceTo(1499);
    EXPECT_EQ(plays, 2);
    loop.advanceTo(1500);
    EXPECT_EQ(plays, 3);
    EXPECT_TRUE(audio->isFree(2));
}

TEST_F(AudioTest, aDeadOwnerDropsTheCallbackButNotTheSound) {
    bool called = false;
    {
        // Ends with this block while the sound still plays. The owner guards only the callback,
        // which refers to things that may be gone with it; the channel runs on and frees itself.
        engine::Lifetime owner;
        ASSERT_EQ(
            audio->play(shortSound,
                        {.channel = 2, .onComplete = [&](const PlayEnded&) { called = true; }, .owner = owner.watch()}),
            2);
    }
    EXPECT_TRUE(audio->isPlaying(2));
    loop.advance(1000);
    EXPECT_FALSE(called);
    EXPECT_TRUE(audio->isFree(2));
}

TEST_F(AudioTest, aThrowingCallbackIsReportedAndAudioGoesOn) {
    std::vector<std::string> errors;
    loop.setUnhandledErrorHandler([&](const engine::UnhandledError& e) { errors.push_back(e.message); });
    audio->play(shortSound, {.channel = 2, .onComplete = [](const PlayEnded&) { throw std::runtime_error("boom"); }});
    loop.advance(600);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "boom");
    // The channel was freed although the callback threw, so it takes a new play.
    EXPECT_EQ(playRecorded(shortSound, 2), 2);
}

TEST_F(AudioTest, destroyingTheAudioCallsNoCallback) {
    ASSERT_EQ(playRecorded(shortSound, 2), 2);
    ASSERT_EQ(playRecorded(longSound, 3), 3);
    audio->stop(3);  // its callback is already posted
    // Drops both kinds of pending callback: the one stop() has posted and the one the running play
    // would bring. The loop lives on and must not reach into the destroyed Audio.
    audio.reset();
    loop.advance(5000);
    EXPECT_TRUE(ends.empty());
}

TEST_F(AudioTest, theChannelDumpShowsFileStateAndVolume) {
    audio->setVolume(1, 0.3);
    ASSERT_EQ(audio->play(longSound, {.channel = 1, .loops = -1}), 1);
    ASSERT_EQ(audio->play(shortSound, {.channel = 2}), 2);
    audio->pause(2);
    const auto dump = audio->channelsJson();
    ASSERT_EQ(dump.size(), 32u);
    // The objects are compared whole, so a field added to the dump or taken out of it fails here.
    EXPECT_EQ(dump[0], (nlohmann::json{{"channel", 1},
                                       {"file", "Sounds/long.mp3"},
                                       {"playing", true},
                                       {"paused", false},
                                       {"volume", 0.3},
                                       {"loops", -1}}));
    EXPECT_EQ(dump[1]["file"], "Sounds/short.mp3");
    // A paused channel is not "playing", yet it still names its file; an idle one, as in dump[2],
    // has null there.
    EXPECT_EQ(dump[1]["playing"], false);
    EXPECT_EQ(dump[1]["paused"], true);
    EXPECT_EQ(
        dump[2],
        (nlohmann::json{
            {"channel", 3}, {"file", nullptr}, {"playing", false}, {"paused", false}, {"volume", 1.0}, {"loops", 0}}));
}

TEST_F(AudioTest, theVirtualBackendRecordsWhatWasStarted) {
    loop.advance(50);
    audio->play(shortSound, {.channel = 4, .loops = 2});
    ASSERT_EQ(virtualOut->started().size(), 1u);
    const auto& s = virtualOut->started()[0];
    EXPECT_EQ(s.channel, 4);
    // The backend gets the full path, while fileOn() returns the name that was passed to the load.
    EXPECT_EQ(s.file, SoundFiles::dir->path() / "Sounds/short.mp3");
    EXPECT_EQ(s.loops, 2);
    EXPECT_NEAR(s.atMs, 50.0, 0.5);
}

// Nothing can be loaded, so the channels stay idle, but a volume that was set is still kept and
// read back. Game code can run on it without asking whether there is sound.
TEST(UnavailableAudio, loadsNothingAndAnswersAsIdle) {
    engine::Loop loop;
    auto audio = engine::audio::makeUnavailableAudio(loop);
    EXPECT_FALSE(audio->loadSound("/dev/null"));
    EXPECT_EQ(audio->findFreeChannel(2), 2);
    EXPECT_FALSE(audio->isPlaying(1));
    audio->setVolume(1, 0.5);
    EXPECT_DOUBLE_EQ(audio->volume(1), 0.5);
}

}  // namespace

namespace {

TEST(EngineAudio, theChannelsDumpFollowsTheInstalledAudio) {
    engine::Engine engine(engine::ContentArea{});
    EXPECT_EQ(engine.dumps().collect("channels").size(), 32u);
    // Before setAudio, the engine has an audio object with 32 channels that cannot load even a
    // good file.
    EXPECT_FALSE(engine.audio().loadSound(SoundFiles::dir->path() / "Sounds/short.mp3"));

    engine.setAudio(engine::headless::makeVirtualAudio(engine.loop()));
    const auto sound = engine.audio().loadSound((SoundFiles::dir->path() / "Sounds/short.mp3").string());
    ASSERT_EQ(engine.audio().play(sound, {.channel = 2}), 2);
    // The same dump name now shows the new audio, so the engine looks up the installed one at each
    // collect and not once at the start.
    const auto dump = engine.dumps().collect("channels");
    ASSERT_EQ(dump.size(), 32u);
    EXPECT_EQ(dump[1]["playing"], true);
    // Exactly the length of the sound: an end due at the very moment reached has already been
    // handled.
    engine.loop().advance(500);
    EXPECT_EQ(engine.dumps().collect("channels")[1]["playing"], false);
}

}  // namespace

namespace {

// Going to the background silences the game; coming back plays on what the suspend paused,
// and only that: a channel the game paused itself (the menu music during an ad) stays paused.
TEST(EngineAudio, suspendPausesWhatPlaysAndResumePlaysOnOnlyThat) {
    engine::Engine engine(engine::ContentArea{});
    engine.setAudio(engine::headless::makeVirtualAudio(engine.loop()));
    std::vector<std::string> heard;
    // Notes whether the music plays at the moment the event arrives, and so in what order the
    // engine acts: it pauses before listeners hear of the suspend and resumes before they hear of
    // the resume.
    auto listening = engine.systemEvents().addListener([&](const engine::SystemEvent& event) {
        heard.push_back(std::string(engine::toString(event.type)) +
                        (engine.audio().isPlaying(1) ? " music" : " quiet"));
    });
    // Taken after setAudio, so it refers to the installed audio and not to the one it replaced.
    auto& audio = engine.audio();
    const auto music = audio.loadStream((SoundFiles::dir->path() / "Sounds/long.mp3").string());
    ASSERT_EQ(audio.play(music, {.channel = 1, .loops = -1}), 1);
    ASSERT_EQ(audio.play(music, {.channel = 2, .loops = -1}), 2);
    audio.pause(2);

    engine.suspendApplication();
    // By now nothing plays. If this call replaced the list of paused channels with an empty one,
    // the resume would leave channel 1 silent.
    engine.suspendApplication();  // a second one in a row pauses nothing more
    EXPECT_TRUE(audio.isPaused(1));
    EXPECT_TRUE(audio.isPaused(2));
    engine.resumeApplication();
    EXPECT_TRUE(audio.isPlaying(1));
    EXPECT_TRUE(audio.isPaused(2));
    // The second suspend changes no channel but is still sent to the listeners.
    EXPECT_EQ(heard, (std::vector<std::string>{"applicationSuspend quiet", "applicationSuspend quiet",
                                               "applicationResume music"}));
}

}  // namespace

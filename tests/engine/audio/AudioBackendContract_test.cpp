// What Audio asks of its backend, seen through a scripted output that records every call and
// reports a play's end only when the test says so, as a mixer's audio thread may, late.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Loop.hpp"

namespace {

using engine::audio::AudioOut;
using engine::audio::PlayEnded;

// Logs one line per call and plays nothing. A play lasts until the test calls finish(); halt()
// only logs and reports no end.
class ScriptedOut final : public AudioOut {
public:
    // A reference to the fixture's log, so the calls made while Audio destroys this object can
    // still be read afterwards.
    std::vector<std::string>& calls;
    std::uint64_t lastPlayId = 0;

    explicit ScriptedOut(std::vector<std::string>& log) : calls(log) {}
    void setChannelCount(int count) override { calls.push_back("channels " + std::to_string(count)); }
    std::optional<Clip> open(const std::filesystem::path& file, bool stream) override {
        // Returns before logging and takes no clip number, so a failed load leaves no trace in the
        // log or the numbering.
        if (file.filename() == "bad.mp3") return std::nullopt;
        calls.push_back(std::string(stream ? "stream " : "sound ") + file.filename().string());
        // Clip numbers start at 1, so the default refusedClip of 0 matches no clip and refuses
        // nothing.
        return Clip{++m_clips, 250.0};
    }
    void close(ClipId clip) override { calls.push_back("close " + std::to_string(clip)); }
    bool start(int channel, ClipId clip, int loops, std::uint64_t playId) override {
        lastPlayId = playId;
        calls.push_back("start " + std::to_string(channel) + " clip " + std::to_string(clip) + " loops " +
                        std::to_string(loops));
        // A refused start has already been logged and has set lastPlayId, so a test can report an
        // end for it.
        return clip != refusedClip;
    }
    void halt(int channel) override { calls.push_back("halt " + std::to_string(channel)); }
    void pause(int channel) override { calls.push_back("pause " + std::to_string(channel)); }
    void resume(int channel) override { calls.push_back("resume " + std::to_string(channel)); }
    void setVolume(int channel, double volume) override {
        // to_string gives six decimals; the first four characters turn 0.250000 into "0.25" and
        // 1.000000 into "1.00".
        calls.push_back("volume " + std::to_string(channel) + " " + std::to_string(volume).substr(0, 4));
    }
    void finish(int channel, std::uint64_t playId) { reportFinished(channel, playId); }

    ClipId refusedClip = 0;

private:
    ClipId m_clips = 0;
};

class AudioBackendContract : public testing::Test {
protected:
    AudioBackendContract() {
        auto scripted = std::make_unique<ScriptedOut>(calls);
        // The raw pointer is taken before the unique_ptr is moved into Audio, and is valid only as
        // long as `audio` lives.
        out = scripted.get();
        audio = std::make_unique<engine::audio::Audio>(loop, std::move(scripted), 8);
        sound = audio->loadSound("/sounds/tap.mp3");
        // Drops the lines logged during set-up, so the tests compare only their own calls. `sound`
        // is clip 1.
        calls.clear();
    }
    std::function<void(const PlayEnded&)> record() {
        return [this](const PlayEnded& e) { ends.push_back(e); };
    }

    engine::Loop loop;
    // Declared before `audio`, so it is destroyed after it; Audio's destructor still makes calls
    // that write here.
    std::vector<std::string> calls;
    ScriptedOut* out = nullptr;
    std::unique_ptr<engine::audio::Audio> audio;
    engine::audio::Sound sound;
    std::vector<PlayEnded> ends;
};

TEST_F(AudioBackendContract, aLateReportOfAnEndedPlayIsIgnored) {
    ASSERT_EQ(audio->play(sound, {.channel = 2, .onComplete = record()}), 2);
    const auto first = out->lastPlayId;
    audio->stop(2);
    ASSERT_EQ(audio->play(sound, {.channel = 2, .onComplete = record()}), 2);
    const auto second = out->lastPlayId;
    out->finish(2, first);    // the stopped play's end, reported after the next started
    out->finish(3, second);   // the wrong channel
    out->finish(99, second);  // no such channel
    loop.drainPosted();
    // The one end so far comes from stop(2). The three stray reports added nothing and did not
    // free channel 2, because the play id and the channel must both match.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].completed);
    EXPECT_TRUE(audio->isPlaying(2));
    out->finish(2, second);
    out->finish(2, second);  // twice: the channel is already free
    loop.drainPosted();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_TRUE(ends[1].completed);
    EXPECT_TRUE(audio->isFree(2));
}

TEST_F(AudioBackendContract, callsReachTheBackendInOrder) {
    audio->setVolume(3, 0.25);
    ASSERT_EQ(audio->play(sound, {.channel = 3, .loops = 4}), 3);
    audio->pause(3);
    audio->pause(4);  // idle: nothing to pause
    audio->resume(3);
    audio->stop(3);
    audio->stop(3);  // already idle
    audio->play(sound, {.channel = 5});
    audio->dispose(sound);
    // The channel's volume is sent again before each start, hence the repeated "volume 3 0.25".
    // The pause of idle channel 4 and the second stop leave no line. dispose halts channel 5
    // before it closes the clip.
    EXPECT_EQ(calls, (std::vector<std::string>{"volume 3 0.25", "volume 3 0.25", "start 3 clip 1 loops 4", "pause 3",
                                               "resume 3", "halt 3", "volume 5 1.00", "start 5 clip 1 loops 0",
                                               "halt 5", "close 1"}));
}

TEST_F(AudioBackendContract, aRefusedStartLeavesTheChannelFreeWithoutCallback) {
    out->refusedClip = 1;
    EXPECT_EQ(audio->play(sound, {.channel = 2, .onComplete = record()}), 0);
    EXPECT_TRUE(audio->isFree(2));
    // A report carrying the refused play's own id must not bring its callback back.
    out->finish(2, out->lastPlayId);
    loop.drainPosted();
    EXPECT_TRUE(ends.empty());
}

TEST_F(AudioBackendContract, destructionHaltsWhatPlaysAndClosesEverySound) {
    const auto stream = audio->loadStream("/sounds/music.mp3");
    EXPECT_FALSE(audio->loadSound("/sounds/bad.mp3"));
    audio->play(stream, {.channel = 1, .loops = -1, .onComplete = record()});
    audio->play(sound, {.channel = 2});
    audio->pause(2);
    calls.clear();
    // This also destroys the scripted output, so `out` must not be used after this line.
    audio.reset();
    loop.drainPosted();
    EXPECT_TRUE(ends.empty());
    // Both channels are halted, the paused one too, before the clips are closed. The stream is
    // clip 2, as bad.mp3 took no number.
    EXPECT_EQ(calls, (std::vector<std::string>{"halt 1", "halt 2", "close 1", "close 2"}));
}

}  // namespace

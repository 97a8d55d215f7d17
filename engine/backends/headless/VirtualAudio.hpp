#pragma once
// The headless backend's sound: no device and no decoding. Opening a file reads its length from
// the MP3 frame headers (a file that is not MP3 audio fails to open, as it would on a device);
// a play then ends on the loop's virtual clock exactly after length x (loops + 1) ms, and a
// pause holds the time that was left until resume. Plays looping without end never finish.
//
// It also records every start, for tests that ask what was played.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioOut.hpp"
#include "engine/core/Loop.hpp"

namespace engine::headless {

class VirtualAudio final : public audio::AudioOut {
public:
    struct Started {
        int channel;
        std::filesystem::path file;
        int loops;
        double atMs;  // loop time of the start
    };

    explicit VirtualAudio(Loop& loop) : m_loop(loop) {}
    ~VirtualAudio() override;

    void setChannelCount(int count) override;
    std::optional<Clip> open(const std::filesystem::path& file, bool stream) override;
    void close(ClipId clip) override;
    bool start(int channel, ClipId clip, int loops, std::uint64_t playId) override;
    void halt(int channel) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void setVolume(int, double) override {}

    const std::vector<Started>& started() const { return m_started; }

private:
    struct ClipInfo {
        std::filesystem::path file;
        double lengthMs;
    };
    struct Playing {
        bool active = false;
        bool endless = false;
        std::uint64_t playId = 0;
        double dueAt = 0;        // loop time of the end while running
        double remainingMs = 0;  // time left while paused
        TimerHandle timer;
    };

    Playing* channelAt(int channel);
    void scheduleEnd(int channel, Playing& ch, double inMs);

    Loop& m_loop;
    std::vector<Playing> m_channels;
    std::map<ClipId, ClipInfo> m_clips;
    ClipId m_nextClip = 1;
    std::vector<Started> m_started;
};

// The Audio a headless engine installs: engine.setAudio(headless::makeVirtualAudio(engine.loop())).
std::unique_ptr<audio::Audio> makeVirtualAudio(Loop& loop, int channelCount = audio::Audio::kDefaultChannelCount);

}  // namespace engine::headless

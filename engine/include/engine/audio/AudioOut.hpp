#pragma once
// What a backend supplies to play sound: the device side of Audio.
//
// Audio keeps the channel table (what plays where, volumes, end callbacks) and asks an AudioOut
// only to decode files and to start, halt, pause and resume them on numbered channels. The SDL
// backend mixes through SDL2_mixer (MixerAudio); the headless backend plays nothing and ends
// each sound on the virtual clock after the length read from its file (VirtualAudio).
//
// Contract for implementers:
//   - Channels are numbered 1..count, as Audio numbers them; setChannelCount is called once,
//     before anything is opened.
//   - Every call comes from the loop's thread.
//   - When a sound started by start() plays to its end (every repetition done), the backend
//     calls reportFinished(channel, playId) on the loop's thread, never inside start(). It may
//     also report after halt(); Audio ignores a report whose playId is not the channel's
//     current one, so a late report can never end the next sound on that channel.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

namespace engine::audio {

class AudioOut {
public:
    using ClipId = std::uint64_t;
    using FinishedHandler = std::function<void(int channel, std::uint64_t playId)>;

    struct Clip {
        ClipId id = 0;
        std::optional<double> durationMs;  // length of one pass, when the backend knows it
    };

    virtual ~AudioOut() = default;

    virtual void setChannelCount(int count) = 0;
    // Decodes `file` whole (stream false) or prepares it to be decoded while it plays (stream
    // true). nullopt when the file is missing or is not a sound the backend can play.
    virtual std::optional<Clip> open(const std::filesystem::path& file, bool stream) = 0;
    // Frees a clip. Audio halts every channel playing it first.
    virtual void close(ClipId clip) = 0;
    // Starts `clip` on an idle channel; loops: -1 endless, else extra passes (0 plays once).
    // false when the backend cannot play it; then no report follows.
    virtual bool start(int channel, ClipId clip, int loops, std::uint64_t playId) = 0;
    virtual void halt(int channel) = 0;
    virtual void pause(int channel) = 0;
    virtual void resume(int channel) = 0;
    // volume in [0, 1]
    virtual void setVolume(int channel, double volume) = 0;

    // Audio installs its handler here; a backend calls reportFinished().
    void setFinishedHandler(FinishedHandler handler) { m_finished = std::move(handler); }

protected:
    void reportFinished(int channel, std::uint64_t playId) {
        if (m_finished) m_finished(channel, playId);
    }

private:
    FinishedHandler m_finished;
};

}  // namespace engine::audio

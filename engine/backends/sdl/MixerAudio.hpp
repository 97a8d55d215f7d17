#pragma once
// The desktop's sound: SDL2_mixer playing MP3 files on numbered channels.
//
// Whole sounds are decoded into mixer chunks at load. A stream is decoded while it plays,
// through the mixer's one music slot; when that slot is already taken by another stream, or a
// stream is asked to repeat a set number of times, that play decodes the file whole and runs on
// a chunk channel instead, so any number of streams can play at once, as on a phone.
//
// The mixer reports the end of a play from its audio thread; the report waits in a queue that
// the loop empties once per frame (so an end callback runs within a frame of the sound's end).
//
// Only one MixerAudio may exist at a time (the mixer's end hooks are process-wide). When no
// device can be opened (a machine without a sound card) it falls back to SDL's dummy driver:
// nothing is heard, but plays still end in real time.
//
// Install it with engine.setAudio(engine::sdl::makeMixerAudio(engine.loop())).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioOut.hpp"
#include "engine/core/Subscription.hpp"

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {
class Loop;
}

namespace engine::sdl {

class MixerAudio final : public audio::AudioOut {
public:
    // Opens the audio device. Throws std::runtime_error when neither a device nor the dummy
    // driver can be opened, or when another MixerAudio exists.
    explicit MixerAudio(Loop& loop);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // True when no real device could be opened and the dummy driver plays instead.
    bool silent() const { return m_silent; }

    void setChannelCount(int count) override;
    std::optional<Clip> open(const std::filesystem::path& file, bool stream) override;
    void close(ClipId clip) override;
    bool start(int channel, ClipId clip, int loops, std::uint64_t playId) override;
    void halt(int channel) override;
    void pause(int channel) override;
    void resume(int channel) override;
    void setVolume(int channel, double volume) override;

    // Reports the plays the mixer finished since the last call. The loop calls it every frame.
    void deliverFinished();

private:
    struct ClipData {
        std::filesystem::path file;
        Mix_Chunk* chunk = nullptr;   // whole sounds, and streams played off the music slot
        _Mix_Music* music = nullptr;  // streams
    };

    // Called by the mixer on its audio thread.
    static void onChannelFinished(int mixerChannel);
    static void onMusicFinished();

    bool startChunk(int channel, ClipData& clip, int loops, std::uint64_t playId);
    bool startMusic(int channel, ClipData& clip, int loops, std::uint64_t playId);
    bool onMusicSlot(int channel);

    Loop& m_loop;
    bool m_silent = false;
    std::map<ClipId, ClipData> m_clips;
    ClipId m_nextClip = 1;
    std::vector<double> m_volumes;  // index = channel number

    // Shared with the audio thread, under m_mutex.
    std::mutex m_mutex;
    std::vector<std::uint64_t> m_playIds;  // index = channel number
    int m_musicChannel = 0;                // channel whose stream holds the music slot, 0 none
    std::uint64_t m_musicPlayId = 0;
    std::vector<std::pair<int, std::uint64_t>> m_finished;

    Subscription m_frames;
};

std::unique_ptr<audio::Audio> makeMixerAudio(Loop& loop, int channelCount = audio::Audio::kDefaultChannelCount);

}  // namespace engine::sdl

#pragma once
// Sound for the game: numbered channels with a volume each, sounds loaded whole or streamed,
// and an end callback per play.
//
// Channels are numbered from 1 to channelCount() (32 by default); the game keeps its music on
// channel 1. A channel is idle, playing or paused; it is free when idle. Playing needs a free
// channel: asking for a busy one plays nothing (so playing the music again on channel 1 while
// it plays leaves it running undisturbed).
//
// End callbacks run on the loop, posted, never inside the call that caused them:
//   - completed = true when the sound played to its end (every repetition);
//   - completed = false when it was stopped, or its sound disposed, while playing or paused.
// The channel is free again by the time its callback runs. Pausing does not end a play;
// resuming goes on with what was left. A sound looping without end only ends by stop().
//
// Volumes belong to the channel, not to the play: a channel keeps its volume from one sound to
// the next. Each starts at 1.
//
// Sounds are referred to by a Sound handle; dispose() frees one (stopping its channels first)
// and the Audio's destruction frees all, without calling any end callback.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioOut.hpp"
#include "engine/core/Directories.hpp"
#include "engine/core/Lifetime.hpp"

namespace engine {
class Loop;
}

namespace engine::audio {

// A loaded sound. Copyable; empty (false) when loading failed. Once disposed, every copy
// refers to nothing and playing it plays nothing.
class Sound {
public:
    Sound() = default;
    explicit operator bool() const { return m_id != 0; }
    std::uint64_t id() const { return m_id; }
    friend bool operator==(Sound, Sound) = default;

private:
    friend class Audio;
    explicit Sound(std::uint64_t id) : m_id(id) {}
    std::uint64_t m_id = 0;
};

struct PlayEnded {
    int channel = 0;
    Sound sound;
    bool completed = false;  // true: played to its end; false: stopped or disposed
};

struct PlayOptions {
    int channel = 0;  // 1..channelCount(); 0 takes the first free channel from 1
    // Extra passes after the first, as mixers count them: 0 plays once, n plays n + 1 times,
    // -1 (or any value below) repeats until stopped.
    int loops = 0;
    std::function<void(const PlayEnded&)> onComplete;
    // When the owner dies first, onComplete is dropped; the sound itself plays on.
    Lifetime::Watch owner;
};

class Audio {
public:
    static constexpr int kDefaultChannelCount = 32;

    // Plays through `out` (owned). channelCount is at least 1.
    Audio(Loop& loop, std::unique_ptr<AudioOut> out, int channelCount = kDefaultChannelCount);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    int channelCount() const { return static_cast<int>(m_channels.size()); }

    // `path` is relative to `base` of engine::directories() (an absolute path is used as it
    // is). An empty Sound when the file is missing or undecodable.
    Sound loadSound(const std::string& path, BaseDir base = BaseDir::resource);   // decoded whole
    Sound loadStream(const std::string& path, BaseDir base = BaseDir::resource);  // decoded as it plays
    // Stops every channel playing `sound` (their callbacks report completed = false), then frees
    // it. Does nothing for an empty or already disposed sound.
    void dispose(Sound sound);
    // Length of one pass in ms, when known.
    std::optional<double> durationMs(Sound sound) const;

    // Starts `sound` and returns its channel; 0 when nothing plays: an empty or disposed sound,
    // a channel out of range or busy, no free channel, or a backend that refused.
    int play(Sound sound, PlayOptions options = {});
    // channel 0 means every channel. Idle channels are left alone.
    void stop(int channel = 0);
    void pause(int channel = 0);
    void resume(int channel = 0);

    bool isPlaying(int channel) const;  // playing and not paused
    bool isPaused(int channel) const;
    bool isFree(int channel) const;  // in range and idle
    // First free channel numbered `from` or above; 0 when every one of them is busy.
    int findFreeChannel(int from = 1) const;

    // volume in [0, 1], default 1; a value outside is clamped, NaN is ignored; out-of-range
    // channels are ignored (and read as 0).
    double volume(int channel) const;
    void setVolume(int channel, double volume);

    // The file (as given to load) of what plays or is paused on `channel`, or nullopt.
    std::optional<std::string> fileOn(int channel) const;
    // Every channel, in order: {"channel", "file" (null when idle), "playing", "paused",
    // "volume", "loops"}.
    nlohmann::json channelsJson() const;

private:
    enum class State { idle, playing, paused };
    struct Channel {
        State state = State::idle;
        double volume = 1;
        Sound sound;
        int loops = 0;
        std::uint64_t playId = 0;
        std::function<void(const PlayEnded&)> onComplete;
        Lifetime::Watch owner;
    };
    struct Loaded {
        AudioOut::Clip clip;
        std::string file;
        bool stream = false;
    };

    Sound load(const std::string& path, BaseDir base, bool stream);
    Channel* channelAt(int channel);
    const Channel* channelAt(int channel) const;
    int chooseChannel(int requested) const;
    // Ends the play on `channel` (if any) and posts its callback.
    void endPlay(int channel, bool completed);
    void onFinished(int channel, std::uint64_t playId);
    template <class Fn>
    void forChannels(int channel, Fn fn);

    Loop& m_loop;
    std::unique_ptr<AudioOut> m_out;
    std::vector<Channel> m_channels;  // index = channel number - 1
    std::map<std::uint64_t, Loaded> m_sounds;
    std::uint64_t m_nextPlay = 1;
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

// An Audio whose every load fails: the engine's stand-in until a backend installs its own.
std::unique_ptr<Audio> makeUnavailableAudio(Loop& loop);

}  // namespace engine::audio

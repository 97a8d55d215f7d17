// SDL2_mixer behind AudioOut.
//
// Sections: the device; clips; playing; the audio thread's reports.
//
// Locking: the mixer calls our end hooks on its audio thread while it holds its own lock, and
// Mix_HaltChannel calls them on ours. So m_mutex is only ever taken for a few assignments and
// never held across a Mix_ call, which could otherwise deadlock against the audio thread.

#include "sdl/MixerAudio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "engine/core/Loop.hpp"

namespace engine::sdl {

namespace {

constexpr int kFrequency = 44100;
// Mix_OpenAudio takes this as the buffer length in sample frames: 2048 / 44100 is about 46 ms of
// sound per buffer.
constexpr int kChunkBytes = 2048;

// The mixer's end hooks carry no user pointer, so they find the object through g_instance. Where
// both locks are needed, this one is taken first and m_mutex second.
std::mutex g_instanceMutex;
MixerAudio* g_instance = nullptr;  // under g_instanceMutex

// A failed device open gives the subsystem reference back, so that the constructor's second try
// can initialise audio anew and pick another driver.
bool openMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkBytes) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Volumes outside 0..1 are clamped first: 0.5 gives 64, and 1.7 gives 128, the mixer's maximum.
int mixerVolume(double volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)); }

// Loaded chunks are already converted to the device's format, so the length follows from the
// opened spec: at 44100 Hz, two channels and 16 bits, a frame is 4 bytes and 176400 bytes last
// 1000 ms.
std::optional<double> chunkLengthMs(const Mix_Chunk* chunk) {
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (!chunk || Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0)
        return std::nullopt;
    const double bytesPerFrame = channels * (SDL_AUDIO_BITSIZE(format) / 8.0);
    return 1000.0 * chunk->alen / (bytesPerFrame * frequency);
}

}  // namespace

// --- the device ---

MixerAudio::MixerAudio(Loop& loop) : m_loop(loop) {
    {
        // The instance is claimed before any mixer call, so a second object throws without
        // touching the first one's device or hooks.
        std::lock_guard lock(g_instanceMutex);
        if (g_instance) throw std::runtime_error("only one MixerAudio may exist at a time");
        g_instance = this;
    }
    // SDL chooses its driver when audio initialises, so the override below must be set before the
    // second attempt.
    if (!openMixer()) {
        // No usable device: the dummy driver still runs the mixer in real time.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        m_silent = true;
        if (!openMixer()) {
            // The destructor does not run when a constructor throws, so the claim on g_instance is
            // given up here.
            std::lock_guard lock(g_instanceMutex);
            g_instance = nullptr;
            throw std::runtime_error(std::string("cannot open audio: ") + Mix_GetError());
        }
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        std::fprintf(stderr, "audio: no MP3 decoder (%s); sounds will not load\n", Mix_GetError());
    Mix_ChannelFinished(&MixerAudio::onChannelFinished);
    Mix_HookMusicFinished(&MixerAudio::onMusicFinished);
    // The hooks only queue ends; this callback empties the queue on the loop's side. It captures
    // this, so it must not run once the object is gone.
    m_frames = m_loop.onFrame([this](double) { deliverFinished(); });
}

MixerAudio::~MixerAudio() {
    // The hooks go first, so the halts below queue no reports. Playback stops before the clips are
    // freed, and the clips are freed before the device closes.
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [id, clip] : m_clips) {
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
        if (clip.music) Mix_FreeMusic(clip.music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard lock(g_instanceMutex);
    g_instance = nullptr;
}

void MixerAudio::setChannelCount(int count) {
    count = std::max(count, 0);
    // Shrinking halts the surplus channels, and their end hooks take m_mutex, so this call stays
    // outside the lock.
    Mix_AllocateChannels(count);
    // Channels count from 1 and index 0 is unused, hence one extra element: 8 channels need 9.
    // Volumes return to 1 and play ids to 0.
    m_volumes.assign(static_cast<std::size_t>(count) + 1, 1.0);
    std::lock_guard lock(m_mutex);
    m_playIds.assign(static_cast<std::size_t>(count) + 1, 0);
}

// --- clips ---

std::optional<audio::AudioOut::Clip> MixerAudio::open(const std::filesystem::path& file, bool stream) {
    ClipData data{file};
    std::optional<double> length;
    if (stream) {
        data.music = Mix_LoadMUS(file.c_str());
        if (!data.music) return std::nullopt;
        // A negative duration means the length is unknown; the clip still opens, with an empty
        // length.
        const double seconds = Mix_MusicDuration(data.music);
        if (seconds >= 0) length = seconds * 1000.0;
    } else {
        data.chunk = Mix_LoadWAV(file.c_str());
        if (!data.chunk) return std::nullopt;
        length = chunkLengthMs(data.chunk);
    }
    const ClipId id = m_nextClip++;
    m_clips[id] = data;
    return Clip{id, length};
}

void MixerAudio::close(ClipId clip) {
    const auto it = m_clips.find(clip);
    if (it == m_clips.end()) return;
    // A stream that has also been played off the music slot owns both a chunk and a music object,
    // so both are checked.
    if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    if (it->second.music) Mix_FreeMusic(it->second.music);
    m_clips.erase(it);
}

// --- playing ---

bool MixerAudio::onMusicSlot(int channel) {
    std::lock_guard lock(m_mutex);
    // 0 marks a free slot, so without the first test channel 0 would seem to hold it.
    return channel != 0 && m_musicChannel == channel;
}

bool MixerAudio::start(int channel, ClipId clip, int loops, std::uint64_t playId) {
    const auto it = m_clips.find(clip);
    if (channel < 1 || channel >= static_cast<int>(m_volumes.size()) || it == m_clips.end()) return false;
    ClipData& data = it->second;
    // The music path handles only "once" (0) and "for ever" (negative). A count such as 2, which
    // means three plays in all, goes to a chunk channel.
    if (data.music && loops <= 0) {
        bool slotFree = false;
        {
            // The lock is dropped before startMusic, which takes it again. The answer still holds
            // there, because the audio thread's hooks read m_musicChannel but do not change it.
            std::lock_guard lock(m_mutex);
            slotFree = m_musicChannel == 0;
        }
        if (slotFree) return startMusic(channel, data, loops, playId);
    }
    // A stream played beside another, or repeated a set number of times: decoded whole once.
    if (!data.chunk) data.chunk = Mix_LoadWAV(data.file.c_str());
    // The decoded chunk stays with the clip until close, so later plays reuse it. A failed decode
    // returns false.
    return data.chunk && startChunk(channel, data, loops, playId);
}

bool MixerAudio::startChunk(int channel, ClipData& clip, int loops, std::uint64_t playId) {
    {
        // The id is stored before the play begins, because the end hook reports whatever id it
        // finds here and a short sound may end at once.
        std::lock_guard lock(m_mutex);
        m_playIds[static_cast<std::size_t>(channel)] = playId;
    }
    // setChannelCount resets m_volumes without telling the mixer, so the stored volume is applied
    // at each start.
    Mix_Volume(channel - 1, mixerVolume(m_volumes[static_cast<std::size_t>(channel)]));
    return Mix_PlayChannel(channel - 1, clip.chunk, loops) >= 0;
}

bool MixerAudio::startMusic(int channel, ClipData& clip, int loops, std::uint64_t playId) {
    {
        // The slot is claimed before playing so that an early end finds its channel and id; if
        // Mix_PlayMusic fails, the claim is undone below.
        std::lock_guard lock(m_mutex);
        m_musicChannel = channel;
        m_musicPlayId = playId;
    }
    Mix_VolumeMusic(mixerVolume(m_volumes[static_cast<std::size_t>(channel)]));
    if (Mix_PlayMusic(clip.music, loops < 0 ? -1 : 0) == 0) return true;
    std::lock_guard lock(m_mutex);
    m_musicChannel = 0;
    return false;
}

void MixerAudio::halt(int channel) {
    if (onMusicSlot(channel)) {
        {
            // Clearing the slot before the halt makes onMusicFinished find channel 0 and queue
            // nothing. A halted chunk channel, by contrast, does go through its hook and is
            // queued.
            std::lock_guard lock(m_mutex);
            m_musicChannel = 0;
            m_musicPlayId = 0;
        }
        Mix_HaltMusic();
    } else if (channel >= 1 && channel < static_cast<int>(m_volumes.size())) {
        // The range check matters for channel 0 too: it would become -1, which SDL_mixer takes as
        // all channels. Pausing and resuming rely on the same check.
        Mix_HaltChannel(channel - 1);
    }
}

void MixerAudio::pause(int channel) {
    if (onMusicSlot(channel))
        Mix_PauseMusic();
    else if (channel >= 1 && channel < static_cast<int>(m_volumes.size()))
        Mix_Pause(channel - 1);
}

void MixerAudio::resume(int channel) {
    if (onMusicSlot(channel))
        Mix_ResumeMusic();
    else if (channel >= 1 && channel < static_cast<int>(m_volumes.size()))
        Mix_Resume(channel - 1);
}

void MixerAudio::setVolume(int channel, double volume) {
    if (channel < 1 || channel >= static_cast<int>(m_volumes.size())) return;
    m_volumes[static_cast<std::size_t>(channel)] = volume;
    Mix_Volume(channel - 1, mixerVolume(volume));
    // Music has one volume of its own, apart from the channels', so it changes only when this
    // channel holds the slot.
    if (onMusicSlot(channel)) Mix_VolumeMusic(mixerVolume(volume));
}

// --- the audio thread's reports ---

void MixerAudio::onChannelFinished(int mixerChannel) {
    std::lock_guard instanceLock(g_instanceMutex);
    if (!g_instance) return;
    std::lock_guard lock(g_instance->m_mutex);
    // Mixer channels count from 0, so mixer channel 2 looks up m_playIds[3]; an index past the end
    // is not reported.
    const auto channel = static_cast<std::size_t>(mixerChannel + 1);
    if (channel < g_instance->m_playIds.size())
        g_instance->m_finished.emplace_back(mixerChannel + 1, g_instance->m_playIds[channel]);
}

void MixerAudio::onMusicFinished() {
    std::lock_guard instanceLock(g_instanceMutex);
    if (!g_instance) return;
    std::lock_guard lock(g_instance->m_mutex);
    // 0 here means that halt has already released the slot, so there is no play to report.
    if (g_instance->m_musicChannel != 0)
        g_instance->m_finished.emplace_back(g_instance->m_musicChannel, g_instance->m_musicPlayId);
}

void MixerAudio::deliverFinished() {
    std::vector<std::pair<int, std::uint64_t>> finished;
    {
        std::lock_guard lock(m_mutex);
        // Swapping keeps the lock short and lets reportFinished run without it, since start and
        // halt lock m_mutex themselves. Both channel and id must match to free the slot: a late
        // report of play 7 leaves it alone when play 8 holds it.
        finished.swap(m_finished);
        // The music slot is free again once its play is reported.
        for (const auto& [channel, playId] : finished)
            if (channel == m_musicChannel && playId == m_musicPlayId) m_musicChannel = 0;
    }
    for (const auto& [channel, playId] : finished) reportFinished(channel, playId);
}

std::unique_ptr<audio::Audio> makeMixerAudio(Loop& loop, int channelCount) {
    return std::make_unique<audio::Audio>(loop, std::make_unique<MixerAudio>(loop), channelCount);
}

}  // namespace engine::sdl

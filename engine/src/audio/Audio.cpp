// The channel table over a backend's AudioOut.
//
// Sections: loading and disposing; playing and ending; pause, resume and queries; the dump.

#include "engine/audio/Audio.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Loop.hpp"

namespace engine::audio {

namespace {
// Sound ids are unique for the whole run, so a handle kept from an Audio that was replaced
// can never name a sound of the next one.
std::uint64_t g_nextSound = 1;
}  // namespace

// Channels are numbered from 1 while the vector counts from 0. Channel 0 is no channel: as an
// argument it means any or all of them, as a result it means none. A count below 1 is raised to 1.
Audio::Audio(Loop& loop, std::unique_ptr<AudioOut> out, int channelCount)
    : m_loop(loop), m_out(std::move(out)), m_channels(static_cast<std::size_t>(std::max(channelCount, 1))) {
    if (!m_out) throw std::invalid_argument("Audio needs an output");
    m_out->setChannelCount(this->channelCount());
    m_out->setFinishedHandler([this](int channel, std::uint64_t playId) { onFinished(channel, playId); });
}

Audio::~Audio() {
    // The handler captures this, so it is taken away before anything else is torn down.
    m_out->setFinishedHandler(nullptr);
    for (int c = 1; c <= channelCount(); ++c)
        if (m_channels[static_cast<std::size_t>(c - 1)].state != State::idle) m_out->halt(c);
    // The clips are closed only after the channels have been halted, so no clip goes away while a
    // channel still plays it.
    for (const auto& [id, loaded] : m_sounds) m_out->close(loaded.clip.id);
}

// --- loading and disposing ---

Sound Audio::loadSound(const std::string& path, BaseDir base) { return load(path, base, false); }
Sound Audio::loadStream(const std::string& path, BaseDir base) { return load(path, base, true); }

Sound Audio::load(const std::string& path, BaseDir base, bool stream) {
    auto clip = m_out->open(directories().resolve(path, base), stream);
    // A file that cannot be opened gives a default Sound and uses up no id.
    if (!clip) return {};
    const Sound sound(g_nextSound++);
    m_sounds[sound.id()] = Loaded{*clip, path, stream};
    return sound;
}

void Audio::dispose(Sound sound) {
    const auto it = m_sounds.find(sound.id());
    if (it == m_sounds.end()) return;
    // Each play of this sound is ended before its clip is closed. Paused channels count too, and
    // their callbacks are still posted, with completed false.
    for (int c = 1; c <= channelCount(); ++c)
        if (channelAt(c)->state != State::idle && channelAt(c)->sound == sound) endPlay(c, false);
    m_out->close(it->second.clip.id);
    m_sounds.erase(it);
}

std::optional<double> Audio::durationMs(Sound sound) const {
    const auto it = m_sounds.find(sound.id());
    if (it == m_sounds.end()) return std::nullopt;
    return it->second.clip.durationMs;
}

// --- playing and ending ---

Audio::Channel* Audio::channelAt(int channel) {
    // Numbers outside 1 to channelCount give null, which callers take as no such channel, so a bad
    // number has no effect instead of reaching past the vector.
    if (channel < 1 || channel > channelCount()) return nullptr;
    return &m_channels[static_cast<std::size_t>(channel - 1)];
}

const Audio::Channel* Audio::channelAt(int channel) const {
    if (channel < 1 || channel > channelCount()) return nullptr;
    return &m_channels[static_cast<std::size_t>(channel - 1)];
}

int Audio::chooseChannel(int requested) const {
    // A request for 0 takes the lowest free channel. A named channel that is busy gives 0 and is
    // not swapped for another one.
    if (requested == 0) return findFreeChannel(1);
    return isFree(requested) ? requested : 0;
}

int Audio::play(Sound sound, PlayOptions options) {
    const auto it = m_sounds.find(sound.id());
    if (it == m_sounds.end()) return 0;
    const int channel = chooseChannel(options.channel);
    Channel* chosen = channelAt(channel);
    if (!chosen) return 0;
    Channel& ch = *chosen;
    const int loops = std::max(options.loops, -1);
    // A new number for each start lets onFinished tell this play from an earlier one on the same
    // channel.
    const std::uint64_t playId = m_nextPlay++;
    // The channel's volume goes to the backend before the sound starts, so no sample is mixed
    // at a stale level.
    m_out->setVolume(channel, ch.volume);
    // The channel's record is filled in only once the backend has accepted the start; after a
    // refusal the channel stays idle and onComplete is not called.
    if (!m_out->start(channel, it->second.clip.id, loops, playId)) return 0;
    ch.state = State::playing;
    ch.sound = sound;
    ch.loops = loops;
    ch.playId = playId;
    ch.onComplete = std::move(options.onComplete);
    ch.owner = options.owner;
    return channel;
}

void Audio::endPlay(int channel, bool completed) {
    Channel* playing = channelAt(channel);
    if (!playing || playing->state == State::idle) return;
    Channel& ch = *playing;
    // A play that ran to its end has already stopped in the backend; only one cut short has to be
    // halted.
    if (!completed) m_out->halt(channel);
    // The callback, the sound and the owner are taken out first, because the reset below wipes
    // them.
    auto callback = std::move(ch.onComplete);
    const PlayEnded ended{channel, ch.sound, completed};
    const Lifetime::Watch owner = ch.owner;
    // The reset makes the channel idle and keeps just its volume, which belongs to the channel and
    // carries over to the next sound.
    ch = Channel{.volume = ch.volume};
    if (!callback) return;
    std::weak_ptr<char> alive = m_alive;
    // Posted and not called directly, so a callback that plays or disposes sounds does not run in
    // the middle of the channel loops in stop and dispose.
    m_loop.post([alive, owner, callback = std::move(callback), ended] {
        if (!alive.expired() && owner.alive()) callback(ended);
    });
}

void Audio::onFinished(int channel, std::uint64_t playId) {
    const Channel* ch = channelAt(channel);
    // If play 5 on a channel is stopped and play 6 starts there, a report for play 5 that arrives
    // afterwards does not match and play 6 goes on.
    if (!ch || ch->state == State::idle || ch->playId != playId) return;  // a late report
    endPlay(channel, true);
}

template <class Fn>
void Audio::forChannels(int channel, Fn fn) {
    // Channel 0 visits all channels in rising order; a number out of range visits none.
    if (channel == 0) {
        for (int c = 1; c <= channelCount(); ++c) fn(c, *channelAt(c));
    } else if (Channel* ch = channelAt(channel)) {
        fn(channel, *ch);
    }
}

void Audio::stop(int channel) {
    forChannels(channel, [this](int c, Channel&) { endPlay(c, false); });
}

// --- pause, resume and queries ---

void Audio::pause(int channel) {
    forChannels(channel, [this](int c, Channel& ch) {
        // The state check lets pause run over all channels: idle and already paused ones are left
        // alone, and the backend hears only of real changes.
        if (ch.state != State::playing) return;
        m_out->pause(c);
        ch.state = State::paused;
    });
}

void Audio::resume(int channel) {
    forChannels(channel, [this](int c, Channel& ch) {
        // Only paused channels react, so resuming channel 0 restarts nothing that was stopped.
        if (ch.state != State::paused) return;
        m_out->resume(c);
        ch.state = State::playing;
    });
}

bool Audio::isPlaying(int channel) const {
    const Channel* ch = channelAt(channel);
    return ch && ch->state == State::playing;
}

bool Audio::isPaused(int channel) const {
    const Channel* ch = channelAt(channel);
    return ch && ch->state == State::paused;
}

bool Audio::isFree(int channel) const {
    const Channel* ch = channelAt(channel);
    // A paused channel is not free, so it stays reserved for its sound until that is resumed or
    // stopped.
    return ch && ch->state == State::idle;
}

int Audio::findFreeChannel(int from) const {
    // The search does not wrap around: with channels 1 and 4 free, a search from 3 gives 4 and one
    // from 5 gives 0.
    for (int c = std::max(from, 1); c <= channelCount(); ++c)
        if (isFree(c)) return c;
    return 0;
}

double Audio::volume(int channel) const {
    const Channel* ch = channelAt(channel);
    return ch ? ch->volume : 0.0;
}

void Audio::setVolume(int channel, double volume) {
    Channel* ch = channelAt(channel);
    // clamp would let NaN through, as every comparison with it is false, so it is turned away
    // first and the old volume stays.
    if (!ch || std::isnan(volume)) return;
    ch->volume = std::clamp(volume, 0.0, 1.0);
    // Set at once, even on an idle channel; play sends the stored value again before each start.
    m_out->setVolume(channel, ch->volume);
}

std::optional<std::string> Audio::fileOn(int channel) const {
    const Channel* ch = channelAt(channel);
    if (!ch || ch->state == State::idle) return std::nullopt;
    const auto it = m_sounds.find(ch->sound.id());
    if (it == m_sounds.end()) return std::nullopt;
    // This is the path as it was given to load, not the resolved one.
    return it->second.file;
}

// --- the dump ---

nlohmann::json Audio::channelsJson() const {
    auto list = nlohmann::json::array();
    for (int c = 1; c <= channelCount(); ++c) {
        // The loop stays within 1 to channelCount, so channelAt cannot give null here.
        const Channel& ch = *channelAt(c);
        const auto file = fileOn(c);
        // Idle channels are listed too, with a null file, so the list has one entry per channel in
        // order.
        list.push_back({{"channel", c},
                        {"file", file ? nlohmann::json(*file) : nlohmann::json(nullptr)},
                        {"playing", ch.state == State::playing},
                        {"paused", ch.state == State::paused},
                        {"volume", ch.volume},
                        {"loops", ch.loops}});
    }
    return list;
}

}  // namespace engine::audio

/*
 * Imitates an audio device with timers on the virtual clock. open() measures a file and stores its
 * length under a new id; start() uses that length to schedule the end of a play on a channel.
 * pause() turns the due time into remaining time and resume() schedules it again. The playId ties
 * a timer to the play it was set for.
 */
#include "headless/VirtualAudio.hpp"

#include <algorithm>

#include "headless/Mp3Length.hpp"

namespace engine::headless {

VirtualAudio::~VirtualAudio() {
    // The timer callbacks capture this, so none may fire after the object is gone.
    for (auto& ch : m_channels) ch.timer.cancel();
}

void VirtualAudio::setChannelCount(int count) { m_channels.resize(static_cast<std::size_t>(std::max(count, 0))); }

std::optional<audio::AudioOut::Clip> VirtualAudio::open(const std::filesystem::path& file, bool) {
    const auto length = mp3LengthMs(file);
    if (!length) return std::nullopt;
    const ClipId id = m_nextClip++;
    m_clips[id] = ClipInfo{file, *length};
    return Clip{id, *length};
}

// A play already running keeps its end time, which was worked out at its start.
void VirtualAudio::close(ClipId clip) { m_clips.erase(clip); }

VirtualAudio::Playing* VirtualAudio::channelAt(int channel) {
    // Channels count from 1, so channel 1 is element 0.
    if (channel < 1 || channel > static_cast<int>(m_channels.size())) return nullptr;
    return &m_channels[static_cast<std::size_t>(channel - 1)];
}

void VirtualAudio::scheduleEnd(int channel, Playing& ch, double inMs) {
    ch.dueAt = m_loop.now() + inMs;
    const std::uint64_t playId = ch.playId;
    ch.timer = m_loop.after(inMs, [this, channel, playId] {
        // The channel is looked up afresh, since resizing m_channels can move or remove its entry.
        // A different playId means that another play has taken the channel.
        Playing* p = channelAt(channel);
        if (!p || !p->active || p->playId != playId) return;
        // Cleared before the report, so the channel is already free when the listener runs.
        p->active = false;
        reportFinished(channel, playId);
    });
}

bool VirtualAudio::start(int channel, ClipId clip, int loops, std::uint64_t playId) {
    Playing* ch = channelAt(channel);
    const auto it = m_clips.find(clip);
    // Checked before anything is touched, so a failed start leaves the channel's current play
    // running.
    if (!ch || it == m_clips.end()) return false;
    ch->timer.cancel();
    *ch = Playing{.active = true, .endless = loops < 0, .playId = playId};
    m_started.push_back({channel, it->second.file, loops, m_loop.now()});
    // A 2000 ms clip with loops = 2 plays three times and ends after 6000 ms.
    if (!ch->endless) scheduleEnd(channel, *ch, it->second.lengthMs * (loops + 1));
    return true;
}

void VirtualAudio::halt(int channel) {
    if (Playing* ch = channelAt(channel)) {
        ch->timer.cancel();
        ch->active = false;
    }
}

void VirtualAudio::pause(int channel) {
    Playing* ch = channelAt(channel);
    if (!ch || !ch->active || ch->endless || !ch->timer.pending()) return;
    ch->timer.cancel();
    // With an end due at 7000, a pause at 3000 leaves 4000 ms for resume.
    ch->remainingMs = std::max(0.0, ch->dueAt - m_loop.now());
}

void VirtualAudio::resume(int channel) {
    Playing* ch = channelAt(channel);
    // A pending timer means the play is not paused, so a second resume has no effect.
    if (!ch || !ch->active || ch->endless || ch->timer.pending()) return;
    scheduleEnd(channel, *ch, ch->remainingMs);
}

std::unique_ptr<audio::Audio> makeVirtualAudio(Loop& loop, int channelCount) {
    return std::make_unique<audio::Audio>(loop, std::make_unique<VirtualAudio>(loop), channelCount);
}

}  // namespace engine::headless

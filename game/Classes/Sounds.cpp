/*
 * Picks a free channel and starts the sound there; a failed search and a failed play both answer
 * 0.
 */
#include "Classes/Sounds.hpp"

#include "engine/Engine.hpp"

int playOnFreeChannel(const engine::audio::Sound& sound, int fromChannel) {
    auto& audio = engine::current().audio();
    const int channel = audio.findFreeChannel(fromChannel);
    if (channel == 0) return 0;
    return audio.play(sound, {.channel = channel}) == 0 ? 0 : channel;
}

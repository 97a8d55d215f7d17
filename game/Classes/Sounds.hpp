#pragma once
// Playing the game's short sounds. Channel 1 carries the music; the screens' sounds take the
// first free channel from 2, so a sound never cuts another one off.

#include "engine/audio/Audio.hpp"

// Plays `sound` on the first free channel from `fromChannel`; nothing plays when every one is
// busy or the sound is empty. Answers the channel, or 0.
int playOnFreeChannel(const engine::audio::Sound& sound, int fromChannel = 2);

"""Every sound file of the game, where it lives in the resource tree and what makes it.

Paths are relative to the resource directory. Particle touch sounds live next to the particle
pictures, where the reward effects look for them.
"""

import zlib

import numpy as np

import effects
import finish
import jingles

SOUNDS = "Resource/Sounds/"
PARTICLES = "Resource/Images/Particles/"

EFFECTS = {
    SOUNDS + "piecePlaced.mp3": effects.piece_placed,
    SOUNDS + "navigation.mp3": effects.navigation,
    SOUNDS + "navigationBlocked.mp3": effects.navigation_blocked,
    PARTICLES + "pop.mp3": effects.pop,
    PARTICLES + "pop2.mp3": effects.pop2,
    PARTICLES + "bubble_pop.mp3": effects.bubble_pop,
    PARTICLES + "fruit_pop.mp3": effects.fruit_pop,
    PARTICLES + "star_pop.mp3": effects.star_pop,
    PARTICLES + "pling_pop.mp3": effects.pling_pop,
}

JINGLES = {
    SOUNDS + "levelCompleted.mp3": jingles.level_completed,
    SOUNDS + "splash1.mp3": jingles.splash_chime,
    SOUNDS + "splash2.mp3": jingles.splash_tada,
    SOUNDS + "rate.mp3": jingles.unicorn,
    SOUNDS + "lion1.mp3": jingles.cat,
    SOUNDS + "santa.mp3": jingles.santa,
}

# The intro stops its splash sound 1.5 s after starting it; these end, faded, just before.
JINGLE_MAX_S = {SOUNDS + "splash1.mp3": 1.45, SOUNDS + "splash2.mp3": 1.45}

MUSIC = SOUNDS + "music1.mp3"


def rng_for(name, seed=0):
    """A generator seeded from the file name, so a sound never changes when others are added."""
    return np.random.default_rng([zlib.crc32(name.encode("utf-8")), seed])


def render(path):
    """The finished signal of one effect or jingle of the catalogue."""
    rng = rng_for(path)
    if path in EFFECTS:
        return finish.finish_effect(EFFECTS[path](rng), rng, path)
    return finish.finish_jingle(JINGLES[path](rng), rng, path, max_s=JINGLE_MAX_S.get(path))

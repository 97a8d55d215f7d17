#!/usr/bin/env python3
"""Makes a picture pack's own sounds: Sounds/music1.mp3 (a seamless loop of at least 30 s) and
Sounds/levelCompleted.mp3 (its completion fanfare, in the same key and lead instrument).

Use from Python:  packsounds.make_pack_sounds(out_dir, seed, mood=None)
or from a shell:  packsounds.py --out DIR --seed N [--mood NAME]
Both write the two files straight into out_dir (the pack's "Sounds" folder). The seed picks the
key, the chords and the melody, and the mood (when none is given) too; the same seed and mood
always give the same bytes. Moods: see music.MOODS.
"""

import argparse
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import finish  # noqa: E402
import jingles  # noqa: E402
import mp3  # noqa: E402
import music  # noqa: E402

KEY_OFFSETS = (0, 2, -3, -5, -7)  # C, D, A, G, F: keys whose melodies sit in a child's range
MUSIC_FILE = "music1.mp3"
COMPLETED_FILE = "levelCompleted.mp3"


def choose(seed, mood=None):
    """(mood name, key offset, random generator) that a seed stands for."""
    rng = np.random.default_rng([seed, 0x5047])
    names = sorted(music.MOODS)
    name = mood if mood is not None else names[int(rng.integers(len(names)))]
    if name not in music.MOODS:
        raise ValueError(f"unknown mood {name!r}; choose one of {', '.join(names)}")
    key = KEY_OFFSETS[int(rng.integers(len(KEY_OFFSETS)))]
    return name, key, rng


def render_music(seed, mood=None):
    name, key, rng = choose(seed, mood)
    return music.render_loop(rng, music.MOODS[name], key)


def render_completed(seed, mood=None):
    name, key, rng = choose(seed, mood)
    rng = np.random.default_rng([seed, 0x4C43])  # independent of how much the music used
    fanfare = jingles.level_completed(rng, root=72 + key, lead=music.MOODS[name].lead)
    return finish.finish_jingle(fanfare, rng, COMPLETED_FILE)


def make_pack_sounds(out_dir, seed, mood=None):
    """Writes out_dir/music1.mp3 and out_dir/levelCompleted.mp3; returns the two paths."""
    music_path = os.path.join(out_dir, MUSIC_FILE)
    completed_path = os.path.join(out_dir, COMPLETED_FILE)
    mp3.encode(render_music(seed, mood), music_path)
    mp3.encode(render_completed(seed, mood), completed_path)
    return music_path, completed_path


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="folder to write the two files into")
    parser.add_argument("--seed", type=int, required=True, help="picks key, chords, melody")
    parser.add_argument("--mood", choices=sorted(music.MOODS), help="default: picked by the seed")
    args = parser.parse_args()
    make_pack_sounds(args.out, args.seed, args.mood)


if __name__ == "__main__":
    main()

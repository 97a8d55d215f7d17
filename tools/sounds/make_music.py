#!/usr/bin/env python3
"""Makes the game's own music loop, Resource/Sounds/music1.mp3: the menu's music, and the play
screen's when no picture pack is open."""

import argparse
import os
import sys

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalogue  # noqa: E402
import mp3  # noqa: E402
import music  # noqa: E402

MOOD = "sunny"
KEY_OFFSET = 0
SEED = 7


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="resource directory")
    parser.add_argument("--sheets", help="contact-sheet directory (the sheet is made separately)")
    args = parser.parse_args()
    rng = np.random.default_rng([SEED, 0x4D55])
    loop = music.render_loop(rng, music.MOODS[MOOD], KEY_OFFSET)
    mp3.encode(loop, os.path.join(args.out, catalogue.MUSIC))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Makes the backgrounds, the overlay, the studio logo, the dormant level-tile pictures, the
language flags, the More-games header and the promotion placeholders, and the contact sheet
art.png."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import emblems  # noqa: E402
import flags  # noqa: E402
import runner  # noqa: E402
import scenery  # noqa: E402

if __name__ == "__main__":
    runner.run(__doc__, scenery.ASSETS + emblems.ASSETS + flags.ASSETS, "art.png",
               "Backgrounds, overlay, logo, level tiles, promotion art, flags")

#!/usr/bin/env python3
"""Makes the backgrounds, the overlay, the studio logo, the dormant level-tile pictures and the
language flags, and the contact sheet art.png. (The promotion pictures are the content
family's, tools/content.)"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import emblems  # noqa: E402
import flags  # noqa: E402
import runner  # noqa: E402
import scenery  # noqa: E402

if __name__ == "__main__":
    runner.run(__doc__, scenery.ASSETS + emblems.ASSETS + flags.ASSETS, "art.png",
               "Backgrounds, overlay, logo, level tiles, flags")

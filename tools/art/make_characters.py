#!/usr/bin/env python3
"""Makes the three two-frame character sheets of the rate-the-app prompt and the contact sheet
characters.png."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import characters  # noqa: E402
import runner  # noqa: E402

if __name__ == "__main__":
    runner.run(__doc__, characters.ASSETS, "characters.png", "Character sheets (two frames each)")

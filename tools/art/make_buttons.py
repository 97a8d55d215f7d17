#!/usr/bin/env python3
"""Makes every button and badge of "Resource/Images/Buttons/" (not the character sheets) and
the contact sheet buttons.png."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import buttons  # noqa: E402
import runner  # noqa: E402

if __name__ == "__main__":
    runner.run(__doc__, buttons.ASSETS, "buttons.png", "Buttons and badges")

#!/usr/bin/env python3
"""Makes the game's touch sounds and tunes (everything but the music) into the resource tree."""

import argparse
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalogue  # noqa: E402
import mp3  # noqa: E402


def _make(job):
    out_dir, path = job
    mp3.encode(catalogue.render(path), os.path.join(out_dir, path))
    return path


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="resource directory")
    parser.add_argument("--sheets", help="contact-sheet directory (the sheet is made separately)")
    args = parser.parse_args()
    paths = list(catalogue.EFFECTS) + list(catalogue.JINGLES)
    with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
        for _ in pool.imap_unordered(_make, [(args.out, p) for p in paths]):
            pass


if __name__ == "__main__":
    main()

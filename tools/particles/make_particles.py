"""Writes one group of particle pictures (see catalogue.py), each at content size and "@2x",
into the resource tree.

Usage: make_particles.py --out <resource dir> --group <default|bursts|extras|strips>
"""

import argparse
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalogue  # noqa: E402
import paint  # noqa: E402


def _write(args):
    index, out = args
    return paint.write(catalogue.PICTURES[index], out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the resource directory")
    parser.add_argument("--group", required=True, choices=catalogue.GROUPS)
    parser.add_argument("--sheets", help="unused; the contact sheet is made by make_sheet.py")
    args = parser.parse_args()
    jobs = [(i, args.out) for i, p in enumerate(catalogue.PICTURES) if p.group == args.group]
    with multiprocessing.Pool(min(len(jobs), os.cpu_count() or 1)) as pool:
        pool.map(_write, jobs)


if __name__ == "__main__":
    main()

"""Makes every file of one jigsaw cut into the resource tree:

    Resource/Images/Pieces/<n>/<n>_sheet.json   the piece-sheet descriptor (see descriptor.py)
    Resource/Images/Masks/<n>/<i>.png           mask of piece i (see render.py)
    Resource/Images/PieceOutlines/<n>/<i>.png   outline of piece i, at its rectangle's size
    Resource/Images/Outlines/<n>.png            grid outline, 768x512

Before writing, it checks the cut: every rule on the rectangles (geometry.rule_problems), every
mask's shape filling its rectangle exactly, and the masks tiling the picture. A failed check
stops the build with the reasons.

Usage: make_cut.py --count N --out <resource dir> [--sheets <contact sheet dir>]
"""

import argparse
import os
import sys

import numpy as np

import descriptor
import geometry
import render

TILING_TOLERANCE = 48  # largest error of the summed masks on a seam pixel, of 255


def _mask_problems(cut, masks):
    problems = []
    total = np.zeros((geometry.PICTURE_HEIGHT, geometry.PICTURE_WIDTH), dtype=np.int32)
    for piece, mask in masks.items():
        x, y, w, h = cut.rects[piece]
        mx, my = render.mask_margin(w), render.mask_margin(h)
        ys, xs = np.nonzero(mask)
        found = (xs.min() - mx, ys.min() - my, xs.max() + 1 - xs.min(), ys.max() + 1 - ys.min())
        if found != (0, 0, w, h):
            problems.append(f'piece {piece}: mask covers {found} of its rectangle (0, 0, {w}, {h})')
        total[y:y + h, x:x + w] += mask[my:my + h, mx:mx + w]
    error = np.abs(total - 255)
    if error.max() > TILING_TOLERANCE:
        ys, xs = np.nonzero(error > TILING_TOLERANCE)
        problems.append(f'masks do not tile the picture at {len(xs)} pixels, e.g. ({xs[0]}, {ys[0]})')
    return problems


def _save(surface, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surface.write_to_png(path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--count', type=int, required=True, choices=sorted(geometry.GRIDS))
    parser.add_argument('--out', required=True)
    parser.add_argument('--sheets')
    args = parser.parse_args()

    cut = geometry.Cut(args.count)
    n = args.count
    masks = {i: render.piece_mask(cut, i) for i in range(1, n + 1)}
    problems = geometry.rule_problems(cut)
    problems += _mask_problems(cut, {i: render.pixels(s) for i, s in masks.items()})
    if problems:
        sys.exit(f'cut of {n} pieces is wrong:\n  ' + '\n  '.join(problems))

    images = os.path.join(args.out, 'Resource', 'Images')
    for i, surface in masks.items():
        _save(surface, os.path.join(images, 'Masks', str(n), f'{i}.png'))
        _save(render.piece_outline(cut, i), os.path.join(images, 'PieceOutlines', str(n), f'{i}.png'))
    _save(render.grid_outline(cut), os.path.join(images, 'Outlines', f'{n}.png'))
    sheet_dir = os.path.join(images, 'Pieces', str(n))
    os.makedirs(sheet_dir, exist_ok=True)
    descriptor.write(cut, os.path.join(sheet_dir, f'{n}_sheet.json'))


if __name__ == '__main__':
    main()

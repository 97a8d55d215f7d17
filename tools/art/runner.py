"""Writes a list of assets side by side and draws their contact sheet.

The sheet shows each asset's largest variant scaled into a cell over a checkerboard (so that
transparency and soft shadows are visible), labelled with its path and content size; pictures
wider than a cell get a wide cell of their own.
"""

import argparse
import multiprocessing
import os

import cairo
import numpy as np
from PIL import Image

from canvas import rgba_to_surface, write

CELL = 200            # cell side in sheet pixels
LABEL = 30            # room for the label under each picture
COLUMNS = 6


def parse_args(doc):
    parser = argparse.ArgumentParser(description=doc)
    parser.add_argument("--out", required=True, help="resource directory")
    parser.add_argument("--sheets", required=True, help="contact-sheet directory")
    return parser.parse_args()


def _write_one(job):
    asset, out_root = job
    return write(asset, out_root)


def write_all(assets, out_root):
    """Writes every asset (all variants) using the machine's cores."""
    jobs = [(a, out_root) for a in assets]
    with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
        for _ in pool.imap_unordered(_write_one, jobs):
            pass


def _checker(ctx, x, y, w, h):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.set_source_rgb(0.86, 0.86, 0.9)
    ctx.paint()
    ctx.set_source_rgb(0.96, 0.96, 0.98)
    step = 10
    for j in range(int(h // step) + 1):
        for i in range(int(w // step) + 1):
            if (i + j) % 2 == 0:
                ctx.rectangle(x + i * step, y + j * step, step, step)
    ctx.fill()
    ctx.restore()


def _span(asset):
    """How many cells wide an asset's picture is shown."""
    aspect = asset.width / float(asset.height)
    return max(1, min(COLUMNS, int(round(aspect))))


def _layout(assets):
    places, col, row = [], 0, 0
    for a in assets:
        span = _span(a)
        if col + span > COLUMNS:
            col, row = 0, row + 1
        places.append((col, row, span))
        col += span
    return places, row + 1


def contact_sheet(assets, out_root, sheet_path, title):
    places, rows = _layout(assets)
    width, top = COLUMNS * CELL, 40
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, top + rows * (CELL + LABEL))
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(20)
    ctx.set_source_rgb(0.15, 0.1, 0.25)
    ctx.move_to(10, 28)
    ctx.show_text(title)
    for asset, (col, row, span) in zip(assets, places):
        x, y = col * CELL, top + row * (CELL + LABEL)
        _cell(ctx, asset, out_root, x, y, span * CELL)
    os.makedirs(os.path.dirname(sheet_path), exist_ok=True)
    surface.write_to_png(sheet_path)


def _cell(ctx, asset, out_root, x, y, w):
    pad = 6
    _checker(ctx, x + pad, y + pad, w - 2 * pad, CELL - 2 * pad)
    scale = max(asset.scales)
    pixels = np.array(Image.open(os.path.join(out_root, asset.variant_path(scale))).convert("RGBA"))
    picture = rgba_to_surface(pixels)
    fit = min((w - 2 * pad) / float(pixels.shape[1]), (CELL - 2 * pad) / float(pixels.shape[0]))
    ctx.save()
    ctx.translate(x + w / 2.0 - pixels.shape[1] * fit / 2.0, y + CELL / 2.0 - pixels.shape[0] * fit / 2.0)
    ctx.scale(fit, fit)
    ctx.set_source_surface(picture, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()
    ctx.set_source_rgb(0.15, 0.1, 0.25)
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(11)
    name = asset.path.split("/", 2)[-1] if asset.path.startswith("Resource/") else asset.path
    room = w - 2 * pad
    ctx.set_font_size(min(11.0, 11.0 * room / max(1.0, ctx.text_extents(name).x_advance)))
    ctx.move_to(x + pad, y + CELL + 10)
    ctx.show_text(name)
    ctx.set_font_size(11)
    ctx.move_to(x + pad, y + CELL + 24)
    ctx.show_text("%d x %d  %s" % (asset.width, asset.height,
                                   " ".join("%dx" % s for s in asset.scales)))


def run(doc, assets, sheet_name, title):
    args = parse_args(doc)
    write_all(assets, args.out)
    contact_sheet(assets, args.out, os.path.join(args.sheets, sheet_name), title)

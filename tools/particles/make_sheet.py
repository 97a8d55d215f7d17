"""Draws the particle pictures' contact sheet, particles.png: every picture as written in the
resource tree (its "@2x" file), once on a dark and once on a light ground, grouped as in
catalogue.py. Burst pictures are white, so on the light ground they are shown tinted with a
burst colour, as the game shows them.

Usage: make_sheet.py --out <resource dir> --sheets <contact sheet dir>
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cairo  # noqa: E402
import numpy as np  # noqa: E402

import catalogue  # noqa: E402
from paint import rgb  # noqa: E402

SHEET_WIDTH = 1500
MARGIN = 24
PAD = 10
LABEL = 22
DARK = rgb("#2b2540")
LIGHT = rgb("#f3efe6")
TINTS = [rgb(c) for c in ("#ffd500", "#ff0000", "#8debff", "#00ff00", "#f8991b", "#c519f2")]
TITLES = {"default": "Default reward effects", "bursts": "Burst pictures (light ground: tinted)",
          "extras": "Further pictures for our packs", "strips": "Two-frame strips (128 x 64)"}


def load(out, picture):
    surface = cairo.ImageSurface.create_from_png(os.path.join(out, picture.path(2)))
    if picture.kind == "burst":
        return surface, 2.0       # small: shown twice as large
    return surface, 1.0


def tinted(surface, tint):
    """A copy of `surface` with its colour multiplied by `tint`, as the game tints a burst."""
    w, h = surface.get_width(), surface.get_height()
    copy = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(copy)
    ctx.set_source_surface(surface)
    ctx.paint()
    copy.flush()
    data = np.ndarray((h, copy.get_stride() // 4, 4), np.uint8, copy.get_data())
    for channel, value in zip((2, 1, 0), tint):
        data[:, :, channel] = (data[:, :, channel].astype(np.float32) * value).round()
    copy.mark_dirty()
    return copy


def panel(ctx, x, y, size, surface, scale, ground):
    w, h = size
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgb(*ground)
    ctx.fill()
    sw, sh = surface.get_width() * scale, surface.get_height() * scale
    ctx.save()
    ctx.translate(x + (w - sw) / 2, y + (h - sh) / 2)
    ctx.scale(scale, scale)
    ctx.set_source_surface(surface)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()


def cell_size(picture):
    scale = 2.0 if picture.kind == "burst" else 1.0
    return int(picture.width * 2 * scale) + 2 * PAD, int(picture.height * 2 * scale) + 2 * PAD


def layout():
    """Places every picture: returns [(picture or title, x, y)] and the sheet height."""
    items, y = [], MARGIN
    for group in catalogue.GROUPS:
        items.append((TITLES[group], MARGIN, y))
        y += 34
        x, row_height = MARGIN, 0
        for picture in catalogue.in_group(group):
            w, h = cell_size(picture)
            width = 2 * w + PAD
            if x + width > SHEET_WIDTH - MARGIN:
                x, y, row_height = MARGIN, y + row_height + LABEL + PAD, 0
            items.append((picture, x, y))
            x += width + 2 * PAD
            row_height = max(row_height, h)
        y += row_height + LABEL + 2 * PAD
    return items, y + MARGIN


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="the resource directory")
    parser.add_argument("--sheets", required=True, help="the contact sheet directory")
    args = parser.parse_args()
    items, height = layout()
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, SHEET_WIDTH, height)
    ctx = cairo.Context(sheet)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    bursts = 0
    for item, x, y in items:
        if isinstance(item, str):
            ctx.set_font_size(22)
            ctx.set_source_rgb(0.15, 0.12, 0.2)
            ctx.move_to(x, y + 22)
            ctx.show_text(item)
            continue
        surface, scale = load(args.out, item)
        size = cell_size(item)
        light = surface
        if item.kind == "burst":
            light = tinted(surface, TINTS[bursts % len(TINTS)])
            bursts += 1
        panel(ctx, x, y, size, surface, scale, DARK)
        panel(ctx, x + size[0] + PAD, y, size, light, scale, LIGHT)
        ctx.set_font_size(14)
        ctx.set_source_rgb(0.15, 0.12, 0.2)
        ctx.move_to(x, y + size[1] + 16)
        ctx.show_text("%s  %dx%d" % (item.name, item.width, item.height))
    os.makedirs(args.sheets, exist_ok=True)
    sheet.write_to_png(os.path.join(args.sheets, "particles.png"))


if __name__ == "__main__":
    main()

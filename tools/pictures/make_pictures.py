#!/usr/bin/env python3
"""Makes level pictures and their tiles:

    make_pictures.py --out DIR --first N --count K --theme-set NAME --seed S

writes, for every id from N to N + K - 1, DIR/<id>.jpg (the 768x512 picture), DIR/<id>.png (its
tile, 162x108: the picture scaled down, with rounded corners and a thin white rim) and
DIR/<id>@2x.png (the same tile at 324x216). Theme sets and which scene each id shows are in
catalogue.py; the seed only moves the scattered details (flowers, clouds, bubbles...), so one
theme set with one seed always gives the same bytes. Use a different theme set for every pack.

The pictures are drawn with cairo and written through Pillow (python3-pil), which cairo needs
for JPEG: quality 90 with full-resolution colour (4:4:4), since pieces are looked at closely
and thin coloured outlines would smear at half-resolution colour. Neither file carries a date.
"""

import argparse
import multiprocessing
import os
import sys
import zlib

import cairo
from PIL import Image, ImageDraw

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import catalogue  # noqa: E402
import scenes  # noqa: E402
from scenery import H, W  # noqa: E402

TILE_W, TILE_H = 162, 108
TILE_RADIUS = 12    # corner radius of a tile, in content units
TILE_RIM = 2        # width of the white rim, in content units
JPEG_QUALITY = 90


def detail_seed(theme_set, picture_id, seed):
    """A seed for the scattered details that is the same on every run and machine."""
    return zlib.crc32(("%s/%d/%d" % (theme_set, picture_id, seed)).encode()) & 0x7FFFFFFF


def render(spec, seed):
    """The scene as an RGB Pillow image of 768x512."""
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    scenes.paint(ctx, spec, seed)
    surface.flush()
    return Image.frombuffer("RGB", (W, H), bytes(surface.get_data()), "raw", "BGRX",
                            surface.get_stride(), 1)


def tile(picture, scale):
    """The picture scaled to the tile size times scale, with rounded corners and a white rim."""
    w, h = TILE_W * scale, TILE_H * scale
    small = picture.resize((w, h), Image.LANCZOS).convert("RGBA")
    # Corners and rim are drawn 4x larger and scaled down, for smooth edges.
    big = 4
    shape = Image.new("L", (w * big, h * big), 0)
    ImageDraw.Draw(shape).rounded_rectangle((0, 0, w * big - 1, h * big - 1), TILE_RADIUS * scale * big, fill=255)
    inner = Image.new("L", (w * big, h * big), 0)
    rim = TILE_RIM * scale * big
    ImageDraw.Draw(inner).rounded_rectangle((rim, rim, w * big - 1 - rim, h * big - 1 - rim),
                                            (TILE_RADIUS - TILE_RIM) * scale * big, fill=255)
    shape, inner = shape.resize((w, h), Image.LANCZOS), inner.resize((w, h), Image.LANCZOS)
    white = Image.new("RGBA", (w, h), (255, 255, 255, 255))
    framed = Image.composite(small, white, inner)
    framed.putalpha(shape)
    return framed


def make(job):
    out_dir, theme_set, picture_id, spec, seed = job
    picture = render(spec, detail_seed(theme_set, picture_id, seed))
    picture.save(os.path.join(out_dir, "%d.jpg" % picture_id), "JPEG", quality=JPEG_QUALITY, subsampling=0)
    tile(picture, 1).save(os.path.join(out_dir, "%d.png" % picture_id), "PNG")
    tile(picture, 2).save(os.path.join(out_dir, "%d@2x.png" % picture_id), "PNG")
    return picture_id


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="directory for <id>.jpg, <id>.png and <id>@2x.png")
    parser.add_argument("--first", type=int, default=1, help="id of the first picture (default 1)")
    parser.add_argument("--count", type=int, required=True, help="number of pictures")
    parser.add_argument("--theme-set", required=True, choices=catalogue.THEME_SETS)
    parser.add_argument("--seed", type=int, default=1, help="seed of the scattered details (default 1)")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1), help="worker processes")
    args = parser.parse_args()
    if args.first < 1 or args.count < 1:
        parser.error("--first and --count must be at least 1")
    try:
        specs = catalogue.scenes_of(args.theme_set, args.first + args.count - 1)
    except ValueError as error:
        parser.error(str(error))
    os.makedirs(args.out, exist_ok=True)
    jobs = [(args.out, args.theme_set, i, specs[i - 1], args.seed) for i in range(args.first, args.first + args.count)]
    with multiprocessing.Pool(max(1, min(args.jobs, len(jobs)))) as pool:
        for _ in pool.imap_unordered(make, jobs):
            pass


if __name__ == "__main__":
    main()

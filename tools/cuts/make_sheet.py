"""Contact sheet of the seven cuts (cuts.png), drawn from the generated files so that it shows
what the game will load. One row per cut:
- the test picture with the grid outline over it;
- the pieces pulled apart: each piece's rectangle of the test picture, cut by its mask, with
  its outline on top (gaps or overlaps between mask and outline show here);
- a detail of the pulled-apart pieces at twice the size.

Usage: make_sheet.py --out <resource dir> --sheets <contact sheet dir>
"""

import argparse
import json
import math
import os

import cairo
import numpy as np

import geometry
import render

SCALE = 0.5         # the first two panels
SPREAD = 0.14       # how far the pieces are pulled apart, of their distance from the centre
DETAIL = (160, 96)  # size of the detail region, picture pixels (shown at 2x)
GAP = 16
LABEL = 22


def test_picture():
    """A hue gradient from left to right, lighter towards the bottom, with a soft checker."""
    w, h = geometry.PICTURE_WIDTH, geometry.PICTURE_HEIGHT
    xs, ys = np.meshgrid(np.arange(w) / w, np.arange(h) / h)
    hue = xs * 2 * math.pi
    rgb = np.stack([0.55 + 0.35 * np.cos(hue - k * 2 * math.pi / 3) for k in range(3)], axis=-1)
    rgb = rgb * (0.7 + 0.3 * ys[..., None])
    checker = ((np.arange(w)[None, :] // 32 + np.arange(h)[:, None] // 32) % 2)[..., None]
    rgb = np.clip(rgb * (0.88 + 0.12 * checker), 0, 1)
    return _surface_from_rgb(rgb)


def _surface_from_rgb(rgb, alpha=None):
    h, w, _ = rgb.shape
    a = np.ones((h, w)) if alpha is None else alpha
    bgra = np.stack([rgb[..., 2] * a, rgb[..., 1] * a, rgb[..., 0] * a, a], axis=-1)
    data = np.ascontiguousarray(np.round(bgra * 255).astype(np.uint8))
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    stride = surface.get_stride()
    buf = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)
    buf[:, :4 * w] = data.reshape(h, 4 * w)
    surface.mark_dirty()
    return surface


def _rgb(surface):
    return render.pixels(surface)[..., [2, 1, 0]].astype(np.float64) / 255


def _mask_alpha(path, rect):
    """The mask's grey values over the rectangle, as floats in [0, 1]."""
    _, _, w, h = rect
    grey = render.pixels(cairo.ImageSurface.create_from_png(path))[..., 1].astype(np.float64) / 255
    mx, my = render.mask_margin(w), render.mask_margin(h)
    return grey[my:my + h, mx:mx + w]


def pulled_apart(resources, count, picture_rgb):
    """The cut's pieces as the game would show them, moved away from the picture's centre."""
    images = os.path.join(resources, 'Resource', 'Images')
    with open(os.path.join(images, 'Pieces', str(count), f'{count}_sheet.json')) as f:
        desc = json.load(f)
    frames, index = desc['sheet']['frames'], desc['frameIndex']
    w, h = geometry.PICTURE_WIDTH, geometry.PICTURE_HEIGHT
    pad = int(SPREAD * w / 2) + 8
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w + 2 * pad, h + 2 * pad)
    cr = cairo.Context(surface)
    cr.set_source_rgb(1, 1, 1)
    cr.paint()
    for piece in range(1, count + 1):
        f = frames[index[str(piece)] - 1]
        rect = (f['sourceX'], f['sourceY'], f['width'], f['height'])
        x, y, rw, rh = rect
        alpha = _mask_alpha(os.path.join(images, 'Masks', str(count), f'{piece}.png'), rect)
        image = _surface_from_rgb(picture_rgb[y:y + rh, x:x + rw], alpha)
        dx = pad + x + SPREAD * (x + rw / 2 - w / 2)
        dy = pad + y + SPREAD * (y + rh / 2 - h / 2)
        cr.set_source_surface(image, round(dx), round(dy))
        cr.paint()
        outline = cairo.ImageSurface.create_from_png(
            os.path.join(images, 'PieceOutlines', str(count), f'{piece}.png'))
        cr.set_source_surface(outline, round(dx), round(dy))
        cr.paint()
    return surface


def assembled(resources, count, picture):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, geometry.PICTURE_WIDTH, geometry.PICTURE_HEIGHT)
    cr = cairo.Context(surface)
    cr.set_source_surface(picture, 0, 0)
    cr.paint()
    grid = cairo.ImageSurface.create_from_png(
        os.path.join(resources, 'Resource', 'Images', 'Outlines', f'{count}.png'))
    cr.set_source_surface(grid, 0, 0)
    cr.paint()
    return surface


def _detail_region(count):
    """The region of the pulled-apart pieces around the knob between pieces 1 and 2."""
    w, h = geometry.PICTURE_WIDTH, geometry.PICTURE_HEIGHT
    pad = int(SPREAD * w / 2) + 8
    cw, ch = geometry.cell_size(count)
    x = pad + cw + SPREAD * (cw - w / 2)
    y = pad + ch / 2 + SPREAD * (ch / 2 - h / 2)
    return (int(x - DETAIL[0] / 2), int(y - DETAIL[1] / 2), *DETAIL)


def _panel(cr, surface, x, y, scale, src=None):
    cr.save()
    cr.translate(x, y)
    cr.scale(scale, scale)
    sx, sy, sw, sh = src or (0, 0, surface.get_width(), surface.get_height())
    cr.rectangle(0, 0, sw, sh)
    cr.clip()
    cr.set_source_surface(surface, -sx, -sy)
    cr.get_source().set_filter(cairo.FILTER_GOOD if scale < 1 else cairo.FILTER_NEAREST)
    cr.paint()
    cr.restore()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--out', required=True)
    parser.add_argument('--sheets', required=True)
    args = parser.parse_args()

    picture = test_picture()
    picture_rgb = _rgb(picture)
    counts = sorted(geometry.GRIDS)
    pad = int(SPREAD * geometry.PICTURE_WIDTH / 2) + 8
    apart_w = (geometry.PICTURE_WIDTH + 2 * pad) * SCALE
    apart_h = (geometry.PICTURE_HEIGHT + 2 * pad) * SCALE
    row_h = LABEL + max(apart_h, 2 * DETAIL[1]) + GAP
    width = GAP + geometry.PICTURE_WIDTH * SCALE + GAP + apart_w + GAP + 2 * DETAIL[0] + GAP
    sheet = cairo.ImageSurface(cairo.FORMAT_RGB24, int(width), int(GAP + row_h * len(counts)))
    cr = cairo.Context(sheet)
    cr.set_source_rgb(0.85, 0.85, 0.85)
    cr.paint()
    for k, count in enumerate(counts):
        top = GAP + k * row_h
        cols, rows = geometry.GRIDS[count]
        cr.set_source_rgb(0, 0, 0)
        cr.select_font_face('DejaVu Sans', cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        cr.set_font_size(15)
        cr.move_to(GAP, top + 15)
        cr.show_text(f'{count} pieces ({cols} x {rows})')
        _panel(cr, assembled(args.out, count, picture), GAP, top + LABEL, SCALE)
        apart = pulled_apart(args.out, count, picture_rgb)
        left = GAP + geometry.PICTURE_WIDTH * SCALE + GAP
        _panel(cr, apart, left, top + LABEL, SCALE)
        detail = _detail_region(count)
        _panel(cr, apart, left + apart_w + GAP, top + LABEL, 2, detail)
    os.makedirs(args.sheets, exist_ok=True)
    sheet.write_to_png(os.path.join(args.sheets, 'cuts.png'))


if __name__ == '__main__':
    main()

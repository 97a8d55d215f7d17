"""The symbols drawn on buttons, each centred on (cx, cy) and about `s` units across.

Every function adds the symbol's outline and paint in the white-with-plum-outline look of
style.glyph, with an outline width proportional to `s` so that the symbols stay bold from 27 to
90 units.
"""

import math

import cairo

from style import (INK, WHITE, YELLOW, GREEN, BLUE, circle, glyph, jigsaw_piece, rounded_rect,
                   stroked_glyph)


def _line(s):
    return max(0.9, s * 0.075)


def arrow(ctx, cx, cy, s, direction=-1):
    """A fat arrow pointing left (direction -1) or right (+1)."""
    d = direction

    def shape(c):
        head, tail = s * 0.46, s * 0.17
        c.move_to(cx + d * s * 0.5, cy)
        c.line_to(cx + d * s * 0.02, cy - head)
        c.line_to(cx + d * s * 0.02, cy - tail)
        c.line_to(cx - d * s * 0.48, cy - tail)
        c.line_to(cx - d * s * 0.48, cy + tail)
        c.line_to(cx + d * s * 0.02, cy + tail)
        c.line_to(cx + d * s * 0.02, cy + head)
        c.close_path()
    glyph(ctx, shape, _line(s))


def house(ctx, cx, cy, s):
    def shape(c):
        c.move_to(cx, cy - s * 0.5)
        c.line_to(cx + s * 0.52, cy - s * 0.02)
        c.line_to(cx + s * 0.36, cy - s * 0.02)
        c.line_to(cx + s * 0.36, cy + s * 0.46)
        c.line_to(cx - s * 0.36, cy + s * 0.46)
        c.line_to(cx - s * 0.36, cy - s * 0.02)
        c.line_to(cx - s * 0.52, cy - s * 0.02)
        c.close_path()
    glyph(ctx, shape, _line(s))
    rounded_rect(ctx, cx - s * 0.11, cy + s * 0.12, s * 0.22, s * 0.34, s * 0.06)
    ctx.set_source_rgb(*INK)
    ctx.fill()


def reset(ctx, cx, cy, s):
    """A circular arrow turning clockwise, its head at the end of the ring."""
    r = s * 0.34
    start, end = math.radians(15), math.radians(262)

    def ring(c):
        c.new_sub_path()
        c.arc(cx, cy, r, start, end)
    stroked_glyph(ctx, ring, s * 0.16, _line(s))
    ex, ey = cx + r * math.cos(end), cy + r * math.sin(end)
    tx, ty = -math.sin(end), math.cos(end)       # direction of travel (clockwise, y down)
    nx, ny = math.cos(end), math.sin(end)
    w = s * 0.21

    def head(c):
        c.move_to(ex + tx * w * 1.5, ey + ty * w * 1.5)
        c.line_to(ex + nx * w - tx * w * 0.2, ey + ny * w - ty * w * 0.2)
        c.line_to(ex - nx * w - tx * w * 0.2, ey - ny * w - ty * w * 0.2)
        c.close_path()
    glyph(ctx, head, _line(s))


def frame(ctx, cx, cy, s):
    """The edges-only symbol: the eight border pieces of a 3 x 3 puzzle, the middle empty."""
    cell = s * 0.32
    for row in range(3):
        for col in range(3):
            if row == 1 and col == 1:
                continue
            x = cx + (col - 1.5) * cell + cell * 0.08
            y = cy + (row - 1.5) * cell + cell * 0.08
            glyph(ctx, lambda c, x=x, y=y: rounded_rect(c, x, y, cell * 0.84, cell * 0.84,
                                                        cell * 0.2), _line(s) * 0.7)


def check(ctx, cx, cy, s, colour=GREEN):
    """A tick in a small round badge."""
    circle(ctx, cx, cy, s * 0.5)
    ctx.set_source_rgb(*colour)
    ctx.fill_preserve()
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(_line(s) * 1.6)
    ctx.stroke()

    def tick(c):
        c.move_to(cx - s * 0.24, cy + s * 0.02)
        c.line_to(cx - s * 0.06, cy + s * 0.2)
        c.line_to(cx + s * 0.26, cy - s * 0.18)
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(s * 0.16)
    tick(ctx)
    ctx.stroke()


def eye(ctx, cx, cy, s):
    """The difficulty symbol: the hint picture shows more or less, as an eye opens."""
    def shape(c):
        c.move_to(cx - s * 0.52, cy)
        c.curve_to(cx - s * 0.25, cy - s * 0.42, cx + s * 0.25, cy - s * 0.42, cx + s * 0.52, cy)
        c.curve_to(cx + s * 0.25, cy + s * 0.42, cx - s * 0.25, cy + s * 0.42, cx - s * 0.52, cy)
        c.close_path()
    glyph(ctx, shape, _line(s))
    circle(ctx, cx, cy, s * 0.2)
    ctx.set_source_rgb(*INK)
    ctx.fill()
    circle(ctx, cx + s * 0.07, cy - s * 0.07, s * 0.065)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()


def piece(ctx, cx, cy, s):
    """One jigsaw piece, knobs up and right."""
    side = s * 0.7

    def shape(c):
        jigsaw_piece(c, cx - side * 0.58, cy - side * 0.42, side, knobs=(1, 1, 0, 0))
    glyph(ctx, shape, _line(s))


def picture_save(ctx, cx, cy, s):
    """A little photo with a down arrow: keep the finished picture."""
    w, h = s * 0.84, s * 0.64
    x, y = cx - w / 2 - s * 0.06, cy - h / 2 - s * 0.1

    def card(c):
        rounded_rect(c, x, y, w, h, s * 0.08)
    glyph(ctx, card, _line(s))
    ctx.save()
    rounded_rect(ctx, x + s * 0.06, y + s * 0.06, w - s * 0.12, h - s * 0.12, s * 0.04)
    ctx.clip()
    ctx.set_source_rgb(*BLUE)
    ctx.paint()
    ctx.move_to(x, y + h)
    ctx.line_to(x + w * 0.35, y + h * 0.45)
    ctx.line_to(x + w * 0.62, y + h * 0.8)
    ctx.line_to(x + w * 0.78, y + h * 0.6)
    ctx.line_to(x + w, y + h)
    ctx.close_path()
    ctx.set_source_rgb(*GREEN)
    ctx.fill()
    circle(ctx, x + w * 0.28, y + h * 0.3, s * 0.08)
    ctx.set_source_rgb(*YELLOW)
    ctx.fill()
    ctx.restore()
    down_arrow(ctx, cx + s * 0.27, cy + s * 0.2, s * 0.44)


def down_arrow(ctx, cx, cy, s):
    def shape(c):
        c.move_to(cx, cy + s * 0.5)
        c.line_to(cx + s * 0.46, cy + s * 0.02)
        c.line_to(cx + s * 0.18, cy + s * 0.02)
        c.line_to(cx + s * 0.18, cy - s * 0.48)
        c.line_to(cx - s * 0.18, cy - s * 0.48)
        c.line_to(cx - s * 0.18, cy + s * 0.02)
        c.line_to(cx - s * 0.46, cy + s * 0.02)
        c.close_path()
    glyph(ctx, shape, max(0.9, s * 0.09))


def download(ctx, cx, cy, s):
    """A down arrow dropping into a tray."""
    def tray(c):
        c.move_to(cx - s * 0.46, cy + s * 0.12)
        c.line_to(cx - s * 0.46, cy + s * 0.44)
        c.line_to(cx + s * 0.46, cy + s * 0.44)
        c.line_to(cx + s * 0.46, cy + s * 0.12)
    stroked_glyph(ctx, tray, s * 0.13, _line(s))
    down_arrow(ctx, cx, cy - s * 0.1, s * 0.72)


def cross(ctx, cx, cy, s):
    def shape(c):
        d = s * 0.3
        c.move_to(cx - d, cy - d)
        c.line_to(cx + d, cy + d)
        c.move_to(cx + d, cy - d)
        c.line_to(cx - d, cy + d)
    stroked_glyph(ctx, shape, s * 0.2, _line(s))


def play(ctx, cx, cy, s):
    def shape(c):
        c.move_to(cx - s * 0.3, cy - s * 0.44)
        c.line_to(cx + s * 0.46, cy)
        c.line_to(cx - s * 0.3, cy + s * 0.44)
        c.close_path()
    ctx.save()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    glyph(ctx, shape, _line(s) * 0.9)
    ctx.restore()


def share(ctx, cx, cy, s):
    """Three dots joined by two lines: pass something on to friends."""
    a = (cx + s * 0.3, cy - s * 0.32)
    b = (cx - s * 0.32, cy)
    d = (cx + s * 0.3, cy + s * 0.32)

    def links(c):
        c.move_to(*a)
        c.line_to(*b)
        c.line_to(*d)
    stroked_glyph(ctx, links, s * 0.1, _line(s))
    for (x, y) in (a, b, d):
        glyph(ctx, lambda c, x=x, y=y: circle(c, x, y, s * 0.17), _line(s))

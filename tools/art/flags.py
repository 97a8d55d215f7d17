"""The language flags of the flag row: one round badge per supported language code, holding a
simple flag-like design in that language's colours, framed by a white ring.

Each design paints the unit square (0..1 x 0..1); the badge clips it to a circle, so the
designs keep their main feature near the middle.
"""

import functools
import math

import cairo

from canvas import Asset, soft_shadow
from style import circle, gloss, rgb, star

FLAGS = "Resource/Images/Flags/"
SIZE = 26

WHITE = (1.0, 1.0, 1.0)
RED = rgb("#e8323c")
BLUE = rgb("#2a5bc8")
NAVY = rgb("#1f3a8a")
YELLOW = rgb("#ffd12e")
GREEN = rgb("#21a05a")
BLACK = rgb("#26222c")
SKY = rgb("#4aa3e6")


def _fill(ctx, colour, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgb(*colour)
    ctx.fill()


def horizontal(colours, weights=None):
    weights = weights or [1] * len(colours)

    def paint(ctx):
        total, y = float(sum(weights)), 0.0
        for colour, weight in zip(colours, weights):
            _fill(ctx, colour, 0, y, 1, weight / total + 0.001)
            y += weight / total
    return paint


def vertical(colours, weights=None):
    weights = weights or [1] * len(colours)

    def paint(ctx):
        total, x = float(sum(weights)), 0.0
        for colour, weight in zip(colours, weights):
            _fill(ctx, colour, x, 0, weight / total + 0.001, 1)
            x += weight / total
    return paint


def nordic(field, cross):
    def paint(ctx):
        _fill(ctx, field, 0, 0, 1, 1)
        _fill(ctx, cross, 0.3, 0, 0.16, 1)
        _fill(ctx, cross, 0, 0.42, 1, 0.16)
    return paint


def _union(ctx):
    """Blue field with white and red crosses, straight and diagonal."""
    _fill(ctx, NAVY, 0, 0, 1, 1)
    for width, colour in ((0.2, WHITE), (0.07, RED)):
        ctx.set_source_rgb(*colour)
        ctx.set_line_width(width)
        ctx.set_line_cap(cairo.LINE_CAP_SQUARE)
        ctx.move_to(0, 0)
        ctx.line_to(1, 1)
        ctx.move_to(1, 0)
        ctx.line_to(0, 1)
        ctx.stroke()
    _fill(ctx, WHITE, 0.37, 0, 0.26, 1)
    _fill(ctx, WHITE, 0, 0.37, 1, 0.26)
    _fill(ctx, RED, 0.42, 0, 0.16, 1)
    _fill(ctx, RED, 0, 0.42, 1, 0.16)


def _disc(ctx):
    _fill(ctx, WHITE, 0, 0, 1, 1)
    circle(ctx, 0.5, 0.5, 0.24)
    ctx.set_source_rgb(*RED)
    ctx.fill()


def _yin_yang(ctx):
    """White field, a red-over-blue circle split by a wave, and four dark bars."""
    _fill(ctx, WHITE, 0, 0, 1, 1)
    cx, cy, r = 0.5, 0.5, 0.22
    # Red above, blue below, split by an S: the red bulges down on the right, the blue up on
    # the left.
    ctx.arc(cx, cy, r, math.pi, 2 * math.pi)
    ctx.arc(cx + r / 2, cy, r / 2, 0, math.pi)
    ctx.arc_negative(cx - r / 2, cy, r / 2, 0, -math.pi)
    ctx.close_path()
    ctx.set_source_rgb(*RED)
    ctx.fill()
    ctx.arc(cx, cy, r, 0, math.pi)
    ctx.arc(cx - r / 2, cy, r / 2, math.pi, 2 * math.pi)
    ctx.arc_negative(cx + r / 2, cy, r / 2, math.pi, 0)
    ctx.close_path()
    ctx.set_source_rgb(*BLUE)
    ctx.fill()
    ctx.set_source_rgb(*BLACK)
    ctx.set_line_width(0.05)
    for (x, y, a) in ((0.2, 0.22, 1), (0.8, 0.22, -1), (0.2, 0.78, -1), (0.8, 0.78, 1)):
        for k in (-1, 1):
            dx, dy = 0.06 * a, 0.06
            ox, oy = k * 0.04, -k * 0.04 * a
            ctx.move_to(x - dx + ox, y - dy + oy)
            ctx.line_to(x + dx + ox, y + dy + oy)
    ctx.stroke()


def _sun_canton(ctx):
    _fill(ctx, RED, 0, 0, 1, 1)
    _fill(ctx, NAVY, 0, 0, 0.55, 0.55)
    star(ctx, 0.3, 0.3, 0.17, 0.1, points=12)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()
    circle(ctx, 0.3, 0.3, 0.08)
    ctx.set_source_rgb(*NAVY)
    ctx.fill()
    circle(ctx, 0.3, 0.3, 0.06)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()


def _sphere_split(ctx):
    vertical([GREEN, RED], [2, 3])(ctx)
    circle(ctx, 0.42, 0.5, 0.16)
    ctx.set_source_rgb(*YELLOW)
    ctx.fill()
    circle(ctx, 0.42, 0.5, 0.08)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()


def _diamond(ctx):
    _fill(ctx, GREEN, 0, 0, 1, 1)
    ctx.move_to(0.5, 0.14)
    ctx.line_to(0.94, 0.5)
    ctx.line_to(0.5, 0.86)
    ctx.line_to(0.06, 0.5)
    ctx.close_path()
    ctx.set_source_rgb(*YELLOW)
    ctx.fill()
    circle(ctx, 0.5, 0.5, 0.2)
    ctx.set_source_rgb(*NAVY)
    ctx.fill()
    ctx.save()
    circle(ctx, 0.5, 0.5, 0.2)
    ctx.clip()
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(0.05)
    ctx.arc(0.5, 0.9, 0.42, math.radians(225), math.radians(315))
    ctx.stroke()
    ctx.restore()


def _crescent(field, with_star_offset):
    def paint(ctx):
        _fill(ctx, field, 0, 0, 1, 1)
        circle(ctx, 0.44, 0.5, 0.24)
        ctx.set_source_rgb(*WHITE)
        ctx.fill()
        circle(ctx, 0.5, 0.5, 0.2)
        ctx.set_source_rgb(*field)
        ctx.fill()
        star(ctx, 0.5 + with_star_offset, 0.5, 0.1, 0.042, turn=math.pi)
        ctx.set_source_rgb(*WHITE)
        ctx.fill()
    return paint


def _wedge(ctx):
    horizontal([WHITE, RED])(ctx)
    ctx.move_to(0, 0)
    ctx.line_to(0.55, 0.5)
    ctx.line_to(0, 1)
    ctx.close_path()
    ctx.set_source_rgb(*BLUE)
    ctx.fill()


def _stars_on_red(ctx):
    _fill(ctx, RED, 0, 0, 1, 1)
    ctx.set_source_rgb(*YELLOW)
    star(ctx, 0.36, 0.42, 0.2, 0.08)
    ctx.fill()
    for (x, y) in ((0.64, 0.22), (0.74, 0.36), (0.74, 0.54), (0.64, 0.68)):
        star(ctx, x, y, 0.065, 0.026)
        ctx.fill()


DESIGNS = {
    "en": _union,
    "ja": _disc,
    "es": horizontal([RED, YELLOW, RED], [1, 2, 1]),
    "ko": _yin_yang,
    "de": horizontal([BLACK, RED, YELLOW]),
    "ru": horizontal([WHITE, BLUE, RED]),
    "zh_tw": _sun_canton,
    "fr": vertical([BLUE, WHITE, RED]),
    "pt": _sphere_split,
    "br": _diamond,
    "ar": _crescent(GREEN, 0.13),
    "it": vertical([GREEN, WHITE, RED]),
    "nl": horizontal([RED, WHITE, BLUE]),
    "tr": _crescent(RED, 0.13),
    "da": nordic(RED, WHITE),
    "cs": _wedge,
    "zh_cn": _stars_on_red,
    "pl": horizontal([WHITE, RED]),
    "sv": nordic(SKY, YELLOW),
    "id": horizontal([RED, WHITE]),
}

# The supported languages, in the order the game lists them.
CODES = ["en", "ja", "es", "ko", "de", "ru", "zh_tw", "fr", "pt", "br", "ar", "it", "nl", "tr",
         "da", "cs", "zh_cn", "pl", "sv", "id"]


def badge(code, ctx, w, h):
    cx, cy, r = w / 2, h / 2 - 0.4, w / 2 - 1.3
    soft_shadow(ctx, lambda c: circle(c, cx, cy, r), dy=0.7, blur=0.7, alpha=0.4)
    circle(ctx, cx, cy, r)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    inner = r - 1.6
    ctx.save()
    circle(ctx, cx, cy, inner)
    ctx.clip()
    ctx.translate(cx - inner, cy - inner)
    ctx.scale(2 * inner, 2 * inner)
    DESIGNS[code](ctx)
    ctx.restore()
    gloss(ctx, cx, cy - inner * 0.45, inner * 0.7, inner * 0.4, alpha=0.35)
    circle(ctx, cx, cy, r)
    ctx.set_source_rgb(*rgb("#5a6b9c"))
    ctx.set_line_width(0.8)
    ctx.stroke()


ASSETS = [Asset(FLAGS + code + ".png", SIZE, SIZE, functools.partial(badge, code))
          for code in CODES]

"""The studio logo and the dormant level-tile pictures (the hidden tile and six tile frames).
The promotion pictures (the More-games header bar and the placeholders) belong to the content
family, tools/content, which draws everything under Promo/ and Dynamic_Content/.

Sections: the logo; level tiles; ASSETS.

The studio's name comes from studio.json (a content file, as every name of the product is);
its mascot is a smiling bee-striped plum with a leaf, drawn over the name.
"""

import functools
import json
import math
import os

import cairo

from canvas import Asset, soft_shadow
from style import (BLUE, GREEN, INK, ORANGE, PINK, PURPLE, RAINBOW, RED,
                   circle, filled, gloss, heart, lettering, rgb, rounded_rect,
                   shade, star, vertical_shading)

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "studio.json")) as _f:
    STUDIO = json.load(_f)
PLUM = rgb("#8e4fd6")


# --- the logo ------------------------------------------------------------------------------

def logo(ctx, w, h):
    """Shown centred on white during the intro."""
    _plum(ctx, w / 2, 40, 27)
    lettering(ctx, STUDIO["name"], 33, w / 2, 95, fill=PLUM, outline=INK, line=2.6)
    lettering(ctx, STUDIO["subtitle"], 13, w / 2, 121, fill=ORANGE, outline=INK, line=1.4,
              spacing=4.0)


def _plum(ctx, cx, cy, r):
    # Bee wings behind the fruit.
    for side in (-1, 1):
        def wing(c, side=side):
            c.save()
            c.translate(cx + side * r * 0.85, cy - r * 0.55)
            c.rotate(side * 0.5)
            c.scale(r * 0.5, r * 0.34)
            circle(c, 0, 0, 1)
            c.restore()
        wing(ctx)
        ctx.set_source_rgba(0.85, 0.95, 1, 0.9)
        ctx.fill_preserve()
        ctx.set_source_rgb(*INK)
        ctx.set_line_width(1.8)
        ctx.stroke()

    def fruit(c):
        c.move_to(cx, cy - r * 0.82)
        c.curve_to(cx + r * 1.2, cy - r * 1.15, cx + r * 1.25, cy + r, cx, cy + r)
        c.curve_to(cx - r * 1.25, cy + r, cx - r * 1.2, cy - r * 1.15, cx, cy - r * 0.82)
        c.close_path()
    filled(ctx, fruit, PLUM, cy - r, cy + r, line=2.6, outline=INK)
    gloss(ctx, cx - r * 0.35, cy - r * 0.3, r * 0.3, r * 0.22, alpha=0.6)
    # Bee stripes across the lower half.
    ctx.save()
    fruit(ctx)
    ctx.clip()
    ctx.set_source_rgba(1, 0.82, 0.25, 0.9)
    for k in (0.28, 0.62):
        ctx.rectangle(cx - r * 1.3, cy + r * k, r * 2.6, r * 0.16)
    ctx.fill()
    ctx.restore()

    def leaf(c):
        c.move_to(cx + r * 0.05, cy - r * 0.86)
        c.curve_to(cx + r * 0.3, cy - r * 1.45, cx + r * 0.9, cy - r * 1.4, cx + r * 1.05, cy - r * 1.2)
        c.curve_to(cx + r * 0.8, cy - r * 0.85, cx + r * 0.35, cy - r * 0.78, cx + r * 0.05, cy - r * 0.86)
        c.close_path()
    filled(ctx, leaf, GREEN, cy - r * 1.4, cy - r * 0.8, line=2.0, outline=INK, shadow=False)
    # Face.
    for side in (-1, 1):
        circle(ctx, cx + side * r * 0.32, cy - r * 0.05, r * 0.11)
        ctx.set_source_rgb(*INK)
        ctx.fill()
        circle(ctx, cx + side * r * 0.32 - r * 0.04, cy - r * 0.09, r * 0.04)
        ctx.set_source_rgb(1, 1, 1)
        ctx.fill()
    ctx.new_sub_path()
    ctx.arc(cx, cy + r * 0.08, r * 0.22, math.radians(25), math.radians(155))
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(2.0)
    ctx.stroke()


# --- level tiles ---------------------------------------------------------------------------

def hidden_tile(ctx, w, h):
    """A picture not played yet: a starry card with a big question mark."""
    def card(c):
        rounded_rect(c, 1.5, 1.5, w - 3, h - 3, 10)
    ctx.save()
    card(ctx)
    ctx.clip()
    grad = cairo.LinearGradient(0, 0, w, h)
    grad.add_color_stop_rgb(0, *rgb("#6a7cff"))
    grad.add_color_stop_rgb(1, *rgb("#b07cf2"))
    ctx.set_source(grad)
    ctx.paint()
    for x, y, r in ((20, 22, 5), (140, 18, 4), (30, 86, 4), (132, 84, 6), (60, 14, 3),
                    (112, 96, 3), (150, 50, 3), (12, 54, 3)):
        star(ctx, x, y, r, r * 0.45)
        ctx.set_source_rgba(1, 0.95, 0.6, 0.9)
        ctx.fill()
    ctx.restore()
    card(ctx)
    ctx.set_source_rgb(*shade(rgb("#6a7cff"), 0.5))
    ctx.set_line_width(3)
    ctx.stroke()
    lettering(ctx, "?", 64, w / 2, h / 2, line=4)


def tile_frame(kind, ctx, w, h):
    """A decorative frame around a level tile; the middle stays transparent for the picture."""
    border = 9.0

    def ring(c):
        rounded_rect(c, 1.5, 1.5, w - 3, h - 3, 12)
        c.new_sub_path()
        # The window, drawn the other way round so that it stays empty.
        x0, y0, x1, y1 = border, border, w - border, h - border
        r = 5
        c.arc_negative(x0 + r, y0 + r, r, 1.5 * math.pi, math.pi)
        c.arc_negative(x0 + r, y1 - r, r, math.pi, 0.5 * math.pi)
        c.arc_negative(x1 - r, y1 - r, r, 0.5 * math.pi, 0)
        c.arc_negative(x1 - r, y0 + r, r, 0, -0.5 * math.pi)
        c.close_path()
    colour = FRAME_COLOURS[kind]
    soft_shadow(ctx, ring, dy=1.5, blur=1.5, alpha=0.35)
    ring(ctx)
    ctx.set_source(vertical_shading(colour, 0, h, 1.2, 0.85))
    ctx.fill()
    ctx.save()
    ring(ctx)
    ctx.clip()
    FRAME_PATTERNS[kind](ctx, w, h, border)
    ctx.restore()
    ring(ctx)
    ctx.set_source_rgb(*shade(colour, 0.5))
    ctx.set_line_width(2)
    ctx.stroke()


def _dots(ctx, w, h, border):
    ctx.set_source_rgba(1, 1, 1, 0.85)
    for i in range(int(w // 12) + 1):
        for y in (border / 2, h - border / 2):
            circle(ctx, 6 + i * 12, y, 2.2)
    for j in range(int(h // 12) + 1):
        for x in (border / 2, w - border / 2):
            circle(ctx, x, 6 + j * 12, 2.2)
    ctx.fill()


def _stripes(ctx, w, h, border):
    ctx.set_source_rgba(1, 1, 1, 0.9)
    x = -h
    while x < w + h:
        ctx.move_to(x, 0)
        ctx.line_to(x + 5, 0)
        ctx.line_to(x + 5 + h, h)
        ctx.line_to(x + h, h)
        ctx.close_path()
        x += 12
    ctx.fill()


def _stars(ctx, w, h, border):
    ctx.set_source_rgba(1, 1, 0.8, 0.95)
    for i in range(9):
        for y in (border / 2, h - border / 2):
            star(ctx, 10 + i * 17.8, y, 3.6, 1.6)
    for j in range(1, 5):
        for x in (border / 2, w - border / 2):
            star(ctx, x, 5 + j * 19.5, 3.6, 1.6)
    ctx.fill()


def _hearts(ctx, w, h, border):
    ctx.set_source_rgba(1, 1, 1, 0.9)
    for i in range(9):
        for y in (border / 2, h - border / 2):
            heart(ctx, 10 + i * 17.8, y, 5.5)
            ctx.fill()
    for j in range(1, 5):
        for x in (border / 2, w - border / 2):
            heart(ctx, x, 5 + j * 19.5, 5.5)
            ctx.fill()


def _rainbow(ctx, w, h, border):
    grad = cairo.LinearGradient(0, 0, w, 0)
    for i, colour in enumerate(RAINBOW):
        grad.add_color_stop_rgb(i / (len(RAINBOW) - 1.0), *colour)
    ctx.set_source(grad)
    ctx.paint_with_alpha(0.85)


def _grain(ctx, w, h, border):
    ctx.set_source_rgba(*shade(rgb("#c98a55"), 0.7), 0.6)
    ctx.set_line_width(0.8)
    for k in range(3):
        off = 2.2 + k * 2.3
        rounded_rect(ctx, off, off, w - 2 * off, h - 2 * off, 12 - k)
        ctx.stroke()


FRAME_COLOURS = {1: rgb("#c98a55"), 2: RED, 3: BLUE, 4: ORANGE, 5: PINK, 6: PURPLE}
FRAME_PATTERNS = {1: _grain, 2: _stripes, 3: _dots, 4: _stars, 5: _hearts, 6: _rainbow}


ASSETS = [
    Asset("Resource/Images/Backgrounds/Logo_color_medium.png", 205, 133, logo, (1, 2, 4)),
    Asset("Resource/Levels/hidden.png", 162, 108, hidden_tile),
] + [
    Asset("Resource/Levels/frame%d.png" % k, 162, 108, functools.partial(tile_frame, k))
    for k in range(1, 7)
]

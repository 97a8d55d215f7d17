"""Backgrounds and the overlay of the menus and the play screen.

Sections: scenery pieces (sky, clouds, hills, flowers, floating jigsaw pieces, bunting); the
play-screen floor; the level-grid background; the menu splash; the overlay; ASSETS.

The full-screen pictures are made at 570 x 320 (a 16:9 landscape screen, the widest common
one; the game stretches them to the content area), the play-screen floor at 570 x 360 as the
play screen shows it. Random choices come from generators seeded per picture and are made in
content units, so every pixel scale shows the same scene.
"""

import math
import random

import cairo

from canvas import Asset, soft_shadow
from style import (BLUE, GREEN, ORANGE, PINK, PURPLE, RAINBOW, RED, TEAL, YELLOW, circle,
                   jigsaw_piece, mix, rgb, shade, vertical_shading)

BACKGROUNDS = "Resource/Images/Backgrounds/"
SCALES = (1, 2, 4)


# --- scenery pieces ------------------------------------------------------------------------

def sky(ctx, w, h, top=rgb("#7cc8ff"), bottom=rgb("#e3f6ff")):
    grad = cairo.LinearGradient(0, 0, 0, h)
    grad.add_color_stop_rgb(0, *top)
    grad.add_color_stop_rgb(1, *bottom)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(grad)
    ctx.fill()


def cloud(ctx, cx, cy, size, alpha=1.0):
    """A fluffy cloud of overlapping puffs with a soft blue underside."""
    puffs = [(-0.55, 0.1, 0.32), (-0.22, -0.12, 0.42), (0.18, -0.2, 0.46), (0.55, 0.02, 0.34),
             (0.0, 0.14, 0.38)]

    def shape(c):
        for dx, dy, r in puffs:
            circle(c, cx + dx * size, cy + dy * size, r * size)
    soft_shadow(ctx, shape, dy=size * 0.08, blur=size * 0.08, alpha=0.18 * alpha,
                colour=(0.2, 0.35, 0.6))
    ctx.save()
    ctx.push_group()
    shape(ctx)
    grad = cairo.LinearGradient(0, cy - size * 0.6, 0, cy + size * 0.5)
    grad.add_color_stop_rgb(0, 1, 1, 1)
    grad.add_color_stop_rgb(1, *rgb("#dcecff"))
    ctx.set_source(grad)
    ctx.fill()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def hill(ctx, w, h, base, amplitude, phase, colour, waves=1.6):
    """A rolling hill line across the width, filled down to the bottom edge."""
    def shape(c):
        c.move_to(0, h)
        steps = 48
        for i in range(steps + 1):
            x = w * i / steps
            y = base - amplitude * math.sin(phase + waves * math.pi * i / steps)
            c.line_to(x, y)
        c.line_to(w, h)
        c.close_path()
    soft_shadow(ctx, shape, dy=-1.5, blur=3, alpha=0.2)
    shape(ctx)
    ctx.set_source(vertical_shading(colour, base - amplitude, h, 1.15, 0.8))
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(colour, 0.7))
    ctx.set_line_width(2)
    ctx.stroke()


def flower(ctx, cx, cy, r, colour):
    for i in range(5):
        a = i * 2 * math.pi / 5 - math.pi / 2
        circle(ctx, cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a), r * 0.48)
    ctx.set_source_rgb(*colour)
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(colour, 0.55))
    ctx.set_line_width(max(0.6, r * 0.12))
    ctx.stroke()
    circle(ctx, cx, cy, r * 0.36)
    ctx.set_source_rgb(*YELLOW)
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(YELLOW, 0.55))
    ctx.stroke()


def floating_piece(ctx, cx, cy, side, angle, colour, knobs=(1, 1, -1, 0)):
    """A jigsaw piece drifting in the air, turned by `angle` radians."""
    def shape(c):
        c.save()
        c.translate(cx, cy)
        c.rotate(angle)
        jigsaw_piece(c, -side / 2, -side / 2, side, knobs)
        c.restore()
    soft_shadow(ctx, shape, dy=side * 0.08, blur=side * 0.06, alpha=0.25)
    shape(ctx)
    ctx.set_source(vertical_shading(colour, cy - side * 0.7, cy + side * 0.7))
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(colour, 0.5))
    ctx.set_line_width(side * 0.07)
    ctx.stroke()


def grass_tufts(ctx, w, base, rng, colour=rgb("#49b43c")):
    ctx.set_source_rgb(*colour)
    x = -4.0
    while x < w + 4:
        height = rng.uniform(5, 11)
        ctx.move_to(x, base + 2)
        ctx.curve_to(x + 1, base - height * 0.5, x + 2.5, base - height, x + 4, base - height)
        ctx.curve_to(x + 4, base - height * 0.5, x + 5, base - 2, x + 7, base + 2)
        x += rng.uniform(4, 7)
    ctx.fill()


# --- the play-screen floor -----------------------------------------------------------------

def floor(ctx, w, h):
    """Light wooden boards: calm enough that every piece stands out on them."""
    rng = random.Random(11)
    board = 40.0
    tones = [rgb("#f2d7a7"), rgb("#eccd99"), rgb("#f5ddb1"), rgb("#efd3a0")]
    y, row = 0.0, 0
    while y < h:
        offset = rng.uniform(0, 200)
        x = -offset
        while x < w:
            length = rng.uniform(150, 260)
            _plank(ctx, x, y, length, board, tones[rng.randrange(len(tones))], rng)
            x += length
        y += board
        row += 1
    vignette(ctx, w, h, 0.22)


def _plank(ctx, x, y, length, height, colour, rng):
    ctx.rectangle(x, y, length, height)
    ctx.set_source(vertical_shading(colour, y, y + height, 1.08, 0.94))
    ctx.fill()
    ctx.save()
    ctx.rectangle(x, y, length, height)
    ctx.clip()
    ctx.set_line_width(0.7)
    for _ in range(5):
        gy = y + rng.uniform(5, height - 5)
        ctx.move_to(x, gy)
        steps = 6
        for i in range(1, steps + 1):
            ctx.line_to(x + length * i / steps, gy + rng.uniform(-1.6, 1.6))
        ctx.set_source_rgba(*shade(colour, 0.78), 0.55)
        ctx.stroke()
    if rng.random() < 0.35:
        kx, ky = x + rng.uniform(20, length - 20), y + rng.uniform(12, height - 12)
        ctx.save()
        ctx.translate(kx, ky)
        ctx.scale(1.8, 1)
        circle(ctx, 0, 0, 3)
        ctx.restore()
        ctx.set_source_rgba(*shade(colour, 0.7), 0.6)
        ctx.fill()
    ctx.restore()
    # The seam between planks.
    ctx.set_source_rgba(*shade(colour, 0.6), 0.55)
    ctx.set_line_width(1.2)
    ctx.rectangle(x, y, length, height)
    ctx.stroke()


def vignette(ctx, w, h, strength):
    grad = cairo.RadialGradient(w / 2, h / 2, min(w, h) * 0.35, w / 2, h / 2, math.hypot(w, h) * 0.6)
    grad.add_color_stop_rgba(0, 0.3, 0.15, 0.05, 0)
    grad.add_color_stop_rgba(1, 0.3, 0.15, 0.05, strength)
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(grad)
    ctx.fill()


# --- the level-grid background -------------------------------------------------------------

def meadow(ctx, w, h):
    """Sky, clouds and hills; the tile strip covers the middle, so the scene lives at the top
    and bottom edges."""
    rng = random.Random(23)
    sky(ctx, w, h)
    for cx, cy, s in ((60, 30, 34), (230, 22, 26), (400, 36, 36), (530, 18, 24), (150, 70, 20),
                      (470, 90, 18)):
        cloud(ctx, cx, cy, s, alpha=0.95)
    hill(ctx, w, h, h - 54, 14, 0.4, rgb("#9be07a"), waves=2.2)
    hill(ctx, w, h, h - 30, 10, 2.0, rgb("#6cc957"), waves=1.4)
    for _ in range(22):
        flower(ctx, rng.uniform(5, w - 5), rng.uniform(h - 22, h - 5), rng.uniform(3, 5),
               RAINBOW[rng.randrange(len(RAINBOW))])


# --- the menu splash -----------------------------------------------------------------------

def splash(ctx, w, h):
    """Sunbeams behind the play button, a rainbow, hills and jigsaw pieces floating around."""
    rng = random.Random(37)
    cx, cy = w / 2, h * 0.5
    sky(ctx, w, h, top=rgb("#6fc0ff"), bottom=rgb("#d8f1ff"))
    _sunbeams(ctx, cx, cy, w)
    _rainbow(ctx, cx, h * 0.78, 200)
    for x, y, s in ((70, 52, 34), (500, 60, 38), (160, 110, 22), (420, 124, 20)):
        cloud(ctx, x, y, s)
    hill(ctx, w, h, h - 70, 20, 1.1, rgb("#a6e27f"), waves=2.0)
    hill(ctx, w, h, h - 40, 12, 3.1, rgb("#72ca5a"), waves=1.5)
    grass_tufts(ctx, w, h - 8, rng)
    for _ in range(26):
        flower(ctx, rng.uniform(5, w - 5), rng.uniform(h - 34, h - 6), rng.uniform(3, 5.5),
               RAINBOW[rng.randrange(len(RAINBOW))])
    pieces = [(46, 150, 30, 0.3, RED), (112, 226, 24, -0.5, YELLOW), (522, 168, 32, -0.25, BLUE),
              (456, 236, 22, 0.6, PURPLE), (34, 262, 20, 0.9, ORANGE), (548, 266, 20, -0.8, PINK),
              (196, 62, 18, 0.5, TEAL), (384, 58, 20, -0.4, GREEN)]
    for x, y, side, angle, colour in pieces:
        floating_piece(ctx, x, y, side, angle, colour)


def _sunbeams(ctx, cx, cy, w):
    ctx.save()
    beams = 18
    for i in range(beams):
        a0 = i * 2 * math.pi / beams
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, w, a0, a0 + math.pi / beams)
        ctx.close_path()
    grad = cairo.RadialGradient(cx, cy, 10, cx, cy, w * 0.55)
    grad.add_color_stop_rgba(0, 1, 1, 0.85, 0.55)
    grad.add_color_stop_rgba(1, 1, 1, 0.85, 0.0)
    ctx.set_source(grad)
    ctx.fill()
    glow = cairo.RadialGradient(cx, cy, 0, cx, cy, 110)
    glow.add_color_stop_rgba(0, 1, 0.98, 0.8, 0.9)
    glow.add_color_stop_rgba(1, 1, 0.98, 0.8, 0)
    ctx.set_source(glow)
    ctx.arc(cx, cy, 110, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def _rainbow(ctx, cx, cy, radius):
    band = 9.0
    colours = [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE]
    ctx.save()
    ctx.push_group()
    for i, colour in enumerate(colours):
        ctx.new_sub_path()
        ctx.arc(cx, cy, radius - i * band, math.pi, 2 * math.pi)
        ctx.set_source_rgb(*mix(colour, (1, 1, 1), 0.25))
        ctx.set_line_width(band + 0.6)
        ctx.set_line_cap(cairo.LINE_CAP_BUTT)
        ctx.stroke()
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.75)
    ctx.restore()


# --- the overlay ---------------------------------------------------------------------------

def overlay(ctx, w, h):
    """Drawn over the tile strip: bunting along the top and a grassy, flowery bottom edge; the
    middle, where the tiles are, stays clear."""
    rng = random.Random(41)
    _bunting(ctx, w, 2, 10, 21)
    def grass(c):
        c.move_to(0, h)
        c.line_to(0, h - 14)
        steps = 24
        for i in range(steps + 1):
            c.line_to(w * i / steps, h - 14 - 4 * math.sin(i * 1.3))
        c.line_to(w, h)
        c.close_path()
    soft_shadow(ctx, grass, dy=-1.5, blur=2.5, alpha=0.25)
    grass(ctx)
    ctx.set_source(vertical_shading(rgb("#5cc84a"), h - 20, h, 1.15, 0.85))
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(rgb("#5cc84a"), 0.6))
    ctx.set_line_width(1.6)
    ctx.stroke()
    grass_tufts(ctx, w, h - 14, rng, colour=rgb("#5cc84a"))
    for _ in range(20):
        flower(ctx, rng.uniform(6, w - 6), rng.uniform(h - 14, h - 5), rng.uniform(3, 4.5),
               RAINBOW[rng.randrange(len(RAINBOW))])


def _bunting(ctx, w, top, sag, flag):
    """A garland of little triangular flags hanging in three swags."""
    swags = 3
    span = w / swags
    colours = [RED, YELLOW, BLUE, GREEN, PINK, ORANGE, PURPLE, TEAL]
    k = 0
    for s in range(swags):
        x0 = s * span

        def y_at(x, x0=x0):
            t = (x - x0) / span
            return top + sag * 4 * t * (1 - t)
        ctx.move_to(x0, top)
        for i in range(1, 21):
            x = x0 + span * i / 20
            ctx.line_to(x, y_at(x))
        ctx.set_source_rgb(*rgb("#7a5a3a"))
        ctx.set_line_width(1.4)
        ctx.stroke()
        count = 8
        for i in range(count):
            xa = x0 + span * (i + 0.12) / count
            xb = x0 + span * (i + 0.88) / count
            xm = (xa + xb) / 2
            ya, yb = y_at(xa), y_at(xb)

            def pennant(c, xa=xa, xb=xb, xm=xm, ya=ya, yb=yb):
                c.move_to(xa, ya)
                c.line_to(xb, yb)
                c.line_to(xm, (ya + yb) / 2 + flag)
                c.close_path()
            colour = colours[k % len(colours)]
            k += 1
            soft_shadow(ctx, pennant, dy=1.5, blur=1.5, alpha=0.25)
            pennant(ctx)
            ctx.set_source(vertical_shading(colour, min(ya, yb), max(ya, yb) + flag))
            ctx.fill_preserve()
            ctx.set_source_rgb(*shade(colour, 0.55))
            ctx.set_line_width(1.2)
            ctx.stroke()


ASSETS = [
    Asset(BACKGROUNDS + "floor.jpg", 570, 360, floor, SCALES),
    Asset(BACKGROUNDS + "floor_levelscene.jpg", 570, 320, meadow, SCALES),
    Asset(BACKGROUNDS + "splash.jpg", 570, 320, splash, SCALES),
    Asset(BACKGROUNDS + "overlay_dlc.png", 570, 320, overlay, SCALES),
]

"""A pack's own backgrounds, in the theme's colours and emblems:

- Backgrounds/floor.jpg (570 x 360): the play screen's floor behind the board, calm so the
  picture stands out: two-tone diagonal bands with a faint pattern of the theme's emblems;
- Backgrounds/floor_levelscene.jpg (570 x 320): the level grid's landscape: sky, sun (or moon
  and stars on a dark sky), clouds, two hills and emblems in the grass;
- Backgrounds/overlay.png (570 x 320): drawn over the level strip: bunting along the top and a
  fringe of grass and emblems along the bottom; the middle stays clear.

Every random choice comes from a generator seeded by the pack, so a pack always gets the same
pictures. The game stretches them to the content area.
"""

import math
import random

import cairo

from draw import darker, lighter, mix, radial_glow, rgb, vertical_gradient
from motifs import INK, motif
from themes import is_dark

FLOOR_SIZE = (570, 360)
LEVEL_SIZE = (570, 320)


def floor(t, seed):
    def paint(ctx, w, h):
        rng = random.Random(seed)
        base, band = rgb(t.floor[0]), rgb(t.floor[1])
        ctx.set_source_rgb(*base)
        ctx.paint()
        ctx.save()
        ctx.set_source_rgba(*band, 0.55)
        step = 48
        for k in range(-int(h / step) - 2, int(w / step) + 3, 2):
            x = k * step
            ctx.move_to(x, 0)
            ctx.line_to(x + step, 0)
            ctx.line_to(x + step + h, h)
            ctx.line_to(x + h, h)
            ctx.close_path()
        ctx.fill()
        ctx.restore()
        tint = lighter(t.flags[0], 0.35) if not is_dark(t) else lighter(t.flags[0], 0.1)
        for row in range(7):
            for col in range(11):
                cx = col * 56 + (28 if row % 2 else 0) + rng.uniform(-6, 6)
                cy = row * 56 + 20 + rng.uniform(-6, 6)
                ctx.push_group()
                motif(ctx, t.motifs[(row + col) % len(t.motifs)], cx, cy, rng.uniform(18, 24), tint, None)
                ctx.pop_group_to_source()
                ctx.paint_with_alpha(0.28)
        vignette(ctx, w, h, 0.18)
    return paint


def vignette(ctx, w, h, strength):
    grad = cairo.RadialGradient(w / 2, h / 2, min(w, h) * 0.35, w / 2, h / 2, max(w, h) * 0.75)
    grad.add_color_stop_rgba(0, 0, 0, 0, 0)
    grad.add_color_stop_rgba(1, 0.1, 0.05, 0.15, strength)
    ctx.set_source(grad)
    ctx.paint()


def hill(ctx, w, h, base, amplitude, phase, colour):
    ctx.move_to(0, h)
    steps = 48
    for i in range(steps + 1):
        x = w * i / steps
        ctx.line_to(x, base - amplitude * math.sin(phase + x / w * math.pi * 1.7))
    ctx.line_to(w, h)
    ctx.close_path()
    ctx.set_source_rgb(*rgb(colour))
    ctx.fill()


def cloud(ctx, cx, cy, s, alpha):
    # The puffs are filled as one shape, so their overlaps don't show through the alpha.
    for dx, dy, r in ((-0.5, 0.1, 0.32), (-0.18, -0.14, 0.42), (0.2, -0.18, 0.44), (0.52, 0.04, 0.32),
                      (0.0, 0.12, 0.38)):
        ctx.new_sub_path()
        ctx.arc(cx + dx * s, cy + dy * s, r * s, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, alpha)
    ctx.fill()


def sky_lights(ctx, t, rng, w):
    if is_dark(t):
        for _ in range(60):
            x, y, r = rng.uniform(0, w), rng.uniform(0, 200), rng.uniform(0.6, 1.8)
            ctx.arc(x, y, r, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 0.9, rng.uniform(0.5, 1.0))
            ctx.fill()
        radial_glow(ctx, w * 0.82, 62, 60, "#fff6c8", 0.35)
        ctx.arc(w * 0.82, 62, 26, 0, 2 * math.pi)
        ctx.set_source_rgb(*rgb("#fff3b0"))
        ctx.fill()
        return
    radial_glow(ctx, w * 0.84, 58, 80, "#fff2a8", 0.6)
    ctx.arc(w * 0.84, 58, 30, 0, 2 * math.pi)
    ctx.set_source_rgb(*rgb("#ffd84a"))
    ctx.fill()
    for _ in range(4):
        cloud(ctx, rng.uniform(30, w * 0.7), rng.uniform(35, 120), rng.uniform(34, 52), 0.9)


def level_scene(t, seed):
    def paint(ctx, w, h):
        rng = random.Random(seed)
        ctx.set_source(vertical_gradient(ctx, 0, h * 0.75, t.sky[0], t.sky[1]))
        ctx.paint()
        sky_lights(ctx, t, rng, w)
        back, front = t.hills
        hill(ctx, w, h, h * 0.66, 22, rng.uniform(0, 6), back)
        hill(ctx, w, h, h * 0.8, 16, rng.uniform(0, 6), front)
        for i in range(12):
            x = (i + rng.uniform(0.1, 0.9)) * w / 12
            y = rng.uniform(h * 0.84, h * 0.97)
            colour = t.flags[i % len(t.flags)]
            motif(ctx, t.motifs[i % len(t.motifs)], x, y, rng.uniform(14, 20), colour, darker(colour, 0.5))
    return paint


def overlay(t, seed):
    def paint(ctx, w, h):
        rng = random.Random(seed)
        bunting(ctx, w, t.flags)
        grass = darker(t.hills[1], 0.15)
        ctx.move_to(0, h)
        for i in range(58):
            x = i * w / 57
            ctx.line_to(x, h - (10 if i % 2 else 3) - rng.uniform(0, 4))
        ctx.line_to(w, h)
        ctx.close_path()
        ctx.set_source_rgb(*rgb(grass))
        ctx.fill()
        for x in (18, w - 18):
            colour = t.flags[1]
            motif(ctx, t.motifs[0], x, h - 22, 24, colour, darker(colour, 0.55))
    return paint


def bunting(ctx, w, flags):
    sag, top, step = 12, 4, 30
    ctx.move_to(0, top)
    ctx.curve_to(w / 3, top + sag * 2, 2 * w / 3, top + sag * 2, w, top)
    ctx.set_source_rgb(*INK)
    ctx.set_line_width(1.5)
    ctx.stroke()
    count = int(w / step)
    for i in range(count):
        x = (i + 0.5) * w / count
        u = x / w
        y = top + sag * 2 * 3 * u * (1 - u) * 1.0
        colour = flags[i % len(flags)]
        ctx.move_to(x - 10, y)
        ctx.line_to(x + 10, y)
        ctx.line_to(x, y + 20)
        ctx.close_path()
        ctx.set_source_rgb(*rgb(colour))
        ctx.fill_preserve()
        ctx.set_source_rgb(*mix(colour, INK, 0.5))
        ctx.set_line_width(1.0)
        ctx.stroke()

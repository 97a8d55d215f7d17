"""Pictures of the promotion bundle and the pack catalogue, drawn from an app's art record
(apps.json: motif, colour, accent) or from a pack's own pictures:

- app icon (ICON_SIZE square, PNG with rounded corners): the app's colour as a glossy rounded
  square, a faint scatter of small accent emblems and the app's emblem large in the middle; an
  icon experiment's variant swaps the colours and emblem placement;
- wide promotion picture (WIDE_SIZE, JPEG): for an app whose pictures form a pack, one of the
  pack's pictures under a band of the app's colour; for any other app, its colours and emblems;
- pack menu icon (MENU_SIZE, JPEG): the pack's first picture, framed;
- placeholders: the square and wide ones shown when an app's own image is missing, and the
  menu icon of a pack without its own;
- the More-games background and the header bar of its groups.
"""

import math
import random

from draw import (darker, fill_stroke, lighter, mix, picture_cover, radial_glow, rgb, rounded_rect,
                  vertical_gradient)
from motifs import INK, motif

ICON_SIZE = (128, 128)
WIDE_SIZE = (160, 120)
# Large, since the pack grid sizes its arrow and badge by the icon's scale (3 x the scale of a
# picture shown about 115 units wide).
MENU_SIZE = (576, 384)
BACKGROUND_SIZE = (570, 320)
HEADER_SIZE = (1200, 90)
PLACEHOLDER_ART = {"motif": "jigsaw", "colour": "#9aa7b8", "accent": "#e8edf3"}


def icon(art, variant=False):
    def paint(ctx, w, h):
        colour, accent = rgb(art["colour"]), rgb(art["accent"])
        if variant:
            colour, accent = darker(colour, 0.25), lighter(accent, 0.2)
        radius = w * 0.22
        rounded_rect(ctx, 1, 1, w - 2, h - 2, radius)
        ctx.save()
        ctx.clip_preserve()
        ctx.set_source(vertical_gradient(ctx, 0, h, lighter(colour, 0.3), darker(colour, 0.12)))
        ctx.fill()
        scatter(ctx, w, h, accent, art["motif"] if not variant else "bubble", seed=len(art["motif"]))
        radial_glow(ctx, w * 0.5, h * 0.45, w * 0.45, "#ffffff", 0.35)
        big = art["motif"]
        cx, cy = (w * 0.5, h * 0.53) if not variant else (w * 0.56, h * 0.58)
        motif(ctx, big, cx, cy, w * (0.62 if not variant else 0.56), accent, INK, w * 0.03)
        gloss(ctx, w, h)
        ctx.restore()
        rounded_rect(ctx, 1, 1, w - 2, h - 2, radius)
        ctx.set_source_rgba(*darker(colour, 0.45), 1)
        ctx.set_line_width(2)
        ctx.stroke()
    return paint


def scatter(ctx, w, h, colour, name, seed, count=7, alpha=0.35):
    rng = random.Random(seed)
    for i in range(count):
        a = i * 2 * math.pi / count + rng.uniform(-0.2, 0.2)
        r = rng.uniform(0.36, 0.46) * min(w, h)
        ctx.push_group()
        motif(ctx, name, w / 2 + math.cos(a) * r, h / 2 + math.sin(a) * r, min(w, h) * 0.16, colour, None)
        ctx.pop_group_to_source()
        ctx.paint_with_alpha(alpha)


def gloss(ctx, w, h):
    ctx.save()
    ctx.translate(w * 0.5, h * 0.1)
    ctx.scale(w * 0.6, h * 0.22)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgba(1, 1, 1, 0.18)
    ctx.fill()


def wide_from_art(art):
    def paint(ctx, w, h):
        colour, accent = rgb(art["colour"]), rgb(art["accent"])
        ctx.set_source(vertical_gradient(ctx, 0, h, lighter(colour, 0.45), colour))
        ctx.paint()
        rng = random.Random(art["motif"])
        for _ in range(14):
            ctx.push_group()
            motif(ctx, art["motif"], rng.uniform(0, w), rng.uniform(0, h), rng.uniform(12, 22),
                  lighter(accent, 0.3), None)
            ctx.pop_group_to_source()
            ctx.paint_with_alpha(0.4)
        radial_glow(ctx, w / 2, h / 2, h * 0.55, "#ffffff", 0.5)
        motif(ctx, art["motif"], w / 2, h * 0.52, h * 0.62, accent, INK, 2.2)
        frame(ctx, w, h, darker(colour, 0.35))
    return paint


def wide_from_picture(art, picture):
    def paint(ctx, w, h):
        colour, accent = rgb(art["colour"]), rgb(art["accent"])
        picture_cover(ctx, picture, 0, 0, w, h)
        band = h * 0.24
        ctx.rectangle(0, h - band, w, band)
        ctx.set_source_rgba(*colour, 0.85)
        ctx.fill()
        for i in range(5):
            motif(ctx, art["motif"], w * (0.1 + 0.2 * i), h - band / 2, band * 0.7, accent, INK, 1.2)
        frame(ctx, w, h, darker(colour, 0.35))
    return paint


def menu_icon(picture, colour):
    def paint(ctx, w, h):
        picture_cover(ctx, picture, 0, 0, w, h)
        ctx.save()
        ctx.scale(w / 168, h / 112)   # the frame keeps its look at any icon size
        frame(ctx, 168, 112, darker(colour, 0.3))
        ctx.restore()
    return paint


def frame(ctx, w, h, colour):
    ctx.rectangle(1, 1, w - 2, h - 2)
    ctx.set_source_rgb(*rgb(colour))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.rectangle(3, 3, w - 6, h - 6)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.set_line_width(1)
    ctx.stroke()


def menu_placeholder():
    wide = wide_from_art(PLACEHOLDER_ART)

    def paint(ctx, w, h):
        ctx.save()
        ctx.scale(w / 168, h / 112)   # drawn at the size it was designed for
        wide(ctx, 168, 112)
        ctx.restore()
    return paint


def moregames_background():
    def paint(ctx, w, h):
        ctx.set_source(vertical_gradient(ctx, 0, h, "#8fd3ff", "#e9f7ff"))
        ctx.paint()
        rng = random.Random(7)
        colours = ("#ff6f61", "#ffd23f", "#6cc24a", "#b05cd6", "#ff8fab", "#4fa3e0")
        for i in range(40):
            x, y, s = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(10, 22)
            ctx.push_group()
            motif(ctx, ("star", "heart", "jigsaw", "sparkle")[i % 4], x, y, s, colours[i % len(colours)], None)
            ctx.pop_group_to_source()
            ctx.paint_with_alpha(0.35)
        ctx.rectangle(0, h * 0.86, w, h * 0.14)
        ctx.set_source_rgba(*rgb("#6cc24a"), 0.8)
        ctx.fill()
    return paint


def header_bar():
    def paint(ctx, w, h):
        rounded_rect(ctx, 2, 2, w - 4, h - 4, h * 0.45)
        ctx.set_source(vertical_gradient(ctx, 0, h, "#ffb74d", "#f57c00"))
        ctx.fill_preserve()
        ctx.set_source_rgb(*mix("#f57c00", INK, 0.5))
        ctx.set_line_width(3)
        ctx.stroke()
        rounded_rect(ctx, 10, 7, w - 20, h * 0.38, h * 0.2)
        fill_stroke(ctx, "#ffffff", alpha=0.25)
    return paint

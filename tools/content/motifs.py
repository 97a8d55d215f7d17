"""Small emblems drawn with cairo: the subject of an app icon, the pattern of a pack's floor.

motif(ctx, name, cx, cy, size, colour, outline=INK, line=None) draws the emblem name centred on
(cx, cy) and about size content units across, filled with colour and outlined in outline (None
for no outline). NAMES lists the emblems.
"""

import math

import cairo

from draw import darker, fill_stroke, lighter, rgb, rounded_rect

INK = (0.18, 0.13, 0.24)


def _star_path(ctx, cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def star(ctx, cx, cy, s, colour, outline, line):
    _star_path(ctx, cx, cy, s * 0.5, s * 0.22)
    fill_stroke(ctx, colour, outline, line)


def heart(ctx, cx, cy, s, colour, outline, line):
    top = cy - s * 0.18
    ctx.move_to(cx, cy + s * 0.42)
    ctx.curve_to(cx - s * 0.62, cy - s * 0.02, cx - s * 0.4, top - s * 0.42, cx, top - s * 0.05)
    ctx.curve_to(cx + s * 0.4, top - s * 0.42, cx + s * 0.62, cy - s * 0.02, cx, cy + s * 0.42)
    ctx.close_path()
    fill_stroke(ctx, colour, outline, line)


def flower(ctx, cx, cy, s, colour, outline, line):
    for i in range(5):
        a = i * 2 * math.pi / 5 - math.pi / 2
        ctx.arc(cx + math.cos(a) * s * 0.25, cy + math.sin(a) * s * 0.25, s * 0.2, 0, 2 * math.pi)
        fill_stroke(ctx, colour, outline, line)
    ctx.arc(cx, cy, s * 0.16, 0, 2 * math.pi)
    fill_stroke(ctx, "#ffd23f", outline, line)


def paw(ctx, cx, cy, s, colour, outline, line):
    ctx.save()
    ctx.translate(cx, cy + s * 0.12)
    ctx.scale(1.0, 0.85)
    ctx.arc(0, 0, s * 0.24, 0, 2 * math.pi)
    ctx.restore()
    fill_stroke(ctx, colour, outline, line)
    for dx, dy in ((-0.3, -0.16), (-0.11, -0.36), (0.11, -0.36), (0.3, -0.16)):
        ctx.arc(cx + dx * s, cy + dy * s, s * 0.1, 0, 2 * math.pi)
        fill_stroke(ctx, colour, outline, line)


def leaf(ctx, cx, cy, s, colour, outline, line):
    ctx.move_to(cx - s * 0.4, cy + s * 0.4)
    ctx.curve_to(cx - s * 0.5, cy - s * 0.3, cx + s * 0.1, cy - s * 0.5, cx + s * 0.45, cy - s * 0.45)
    ctx.curve_to(cx + s * 0.5, cy + s * 0.1, cx + s * 0.2, cy + s * 0.5, cx - s * 0.4, cy + s * 0.4)
    ctx.close_path()
    fill_stroke(ctx, colour, outline, line)
    ctx.move_to(cx - s * 0.4, cy + s * 0.4)
    ctx.curve_to(cx - s * 0.05, cy + s * 0.05, cx + s * 0.15, cy - s * 0.15, cx + s * 0.4, cy - s * 0.4)
    ctx.set_source_rgb(*darker(colour, 0.35))
    ctx.set_line_width(max(line, s * 0.035))
    ctx.stroke()


def fish(ctx, cx, cy, s, colour, outline, line):
    ctx.save()
    ctx.translate(cx - s * 0.08, cy)
    ctx.scale(1.0, 0.62)
    ctx.arc(0, 0, s * 0.36, 0, 2 * math.pi)
    ctx.restore()
    fill_stroke(ctx, colour, outline, line)
    ctx.move_to(cx + s * 0.22, cy)
    ctx.line_to(cx + s * 0.5, cy - s * 0.22)
    ctx.line_to(cx + s * 0.5, cy + s * 0.22)
    ctx.close_path()
    fill_stroke(ctx, darker(colour, 0.15), outline, line)
    ctx.arc(cx - s * 0.24, cy - s * 0.05, s * 0.06, 0, 2 * math.pi)
    fill_stroke(ctx, "#ffffff", outline, line * 0.6)
    ctx.arc(cx - s * 0.23, cy - s * 0.05, s * 0.025, 0, 2 * math.pi)
    ctx.set_source_rgb(*INK)
    ctx.fill()


def wheel(ctx, cx, cy, s, colour, outline, line):
    ctx.arc(cx, cy, s * 0.45, 0, 2 * math.pi)
    fill_stroke(ctx, "#3b3b46", outline, line)
    ctx.arc(cx, cy, s * 0.27, 0, 2 * math.pi)
    fill_stroke(ctx, colour, outline, line)
    for i in range(5):
        a = i * 2 * math.pi / 5
        ctx.arc(cx + math.cos(a) * s * 0.16, cy + math.sin(a) * s * 0.16, s * 0.04, 0, 2 * math.pi)
        ctx.set_source_rgb(*darker(colour, 0.4))
        ctx.fill()
    ctx.arc(cx, cy, s * 0.06, 0, 2 * math.pi)
    ctx.set_source_rgb(*lighter(colour, 0.6))
    ctx.fill()


def planet(ctx, cx, cy, s, colour, outline, line):
    ctx.arc(cx, cy, s * 0.3, 0, 2 * math.pi)
    fill_stroke(ctx, colour, outline, line)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(-0.35)
    ctx.scale(1.0, 0.28)
    ctx.arc(0, 0, s * 0.5, math.pi * 1.02, math.pi * 1.98 + 2 * math.pi)
    ctx.restore()
    ctx.set_source_rgb(*rgb(outline or INK))
    ctx.set_line_width(max(line, s * 0.05) + s * 0.05)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*lighter(colour, 0.55))
    ctx.set_line_width(s * 0.06)
    ctx.stroke()


def footprint(ctx, cx, cy, s, colour, outline, line):
    """A three-toed dinosaur track: three long, splayed toes with pointed claws over a small heel."""
    heel_y = cy + s * 0.26
    for a in (-0.7, 0.0, 0.7):
        ctx.save()
        ctx.translate(cx, heel_y)
        ctx.rotate(a)
        ctx.move_to(-s * 0.075, -s * 0.12)
        ctx.line_to(-s * 0.06, -s * 0.52)
        ctx.line_to(0, -s * 0.66)
        ctx.line_to(s * 0.06, -s * 0.52)
        ctx.line_to(s * 0.075, -s * 0.12)
        ctx.close_path()
        ctx.restore()
        fill_stroke(ctx, colour, outline, line)
    ctx.save()
    ctx.translate(cx, heel_y)
    ctx.scale(1.0, 0.75)
    ctx.arc(0, 0, s * 0.15, 0, 2 * math.pi)
    ctx.restore()
    fill_stroke(ctx, colour, outline, line)


def snowflake(ctx, cx, cy, s, colour, outline, line):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for width, tint in ((s * 0.12 + line * 2, outline or INK), (s * 0.08, colour)):
        ctx.set_source_rgb(*rgb(tint))
        ctx.set_line_width(width)
        for i in range(6):
            a = i * math.pi / 3
            ex, ey = cx + math.cos(a) * s * 0.45, cy + math.sin(a) * s * 0.45
            ctx.move_to(cx, cy)
            ctx.line_to(ex, ey)
            for side in (-1, 1):
                bx, by = cx + math.cos(a) * s * 0.28, cy + math.sin(a) * s * 0.28
                ctx.move_to(bx, by)
                ctx.line_to(bx + math.cos(a + side * 0.8) * s * 0.14, by + math.sin(a + side * 0.8) * s * 0.14)
        ctx.stroke()


def note(ctx, cx, cy, s, colour, outline, line):
    ctx.save()
    ctx.translate(cx - s * 0.2, cy + s * 0.28)
    ctx.rotate(-0.4)
    ctx.scale(1.0, 0.72)
    ctx.arc(0, 0, s * 0.16, 0, 2 * math.pi)
    ctx.restore()
    fill_stroke(ctx, colour, outline, line)
    ctx.save()
    ctx.translate(cx + s * 0.24, cy + s * 0.18)
    ctx.rotate(-0.4)
    ctx.scale(1.0, 0.72)
    ctx.arc(0, 0, s * 0.16, 0, 2 * math.pi)
    ctx.restore()
    fill_stroke(ctx, colour, outline, line)
    ctx.move_to(cx - s * 0.07, cy + s * 0.26)
    ctx.line_to(cx - s * 0.07, cy - s * 0.34)
    ctx.line_to(cx + s * 0.37, cy - s * 0.44)
    ctx.line_to(cx + s * 0.37, cy + s * 0.16)
    ctx.set_source_rgb(*rgb(outline or INK))
    ctx.set_line_width(s * 0.07)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()


def cards(ctx, cx, cy, s, colour, outline, line):
    for angle, dx, tint in ((-0.3, -0.12, lighter(colour, 0.5)), (0.22, 0.12, "#ffffff")):
        ctx.save()
        ctx.translate(cx + dx * s, cy)
        ctx.rotate(angle)
        rounded_rect(ctx, -s * 0.22, -s * 0.3, s * 0.44, s * 0.6, s * 0.07)
        fill_stroke(ctx, tint, outline, line)
        ctx.restore()
    ctx.save()
    ctx.translate(cx + 0.12 * s, cy)
    ctx.rotate(0.22)
    heart(ctx, 0, 0, s * 0.3, colour, None, 0)
    ctx.restore()


def brush(ctx, cx, cy, s, colour, outline, line):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.pi / 4)
    rounded_rect(ctx, -s * 0.07, -s * 0.05, s * 0.14, s * 0.52, s * 0.05)
    fill_stroke(ctx, "#c98a4b", outline, line)
    ctx.rectangle(-s * 0.09, -s * 0.14, s * 0.18, s * 0.12)
    fill_stroke(ctx, "#cfd8dc", outline, line)
    ctx.move_to(-s * 0.09, -s * 0.14)
    ctx.curve_to(-s * 0.12, -s * 0.32, -s * 0.02, -s * 0.46, 0, -s * 0.5)
    ctx.curve_to(s * 0.02, -s * 0.46, s * 0.12, -s * 0.32, s * 0.09, -s * 0.14)
    ctx.close_path()
    fill_stroke(ctx, colour, outline, line)
    ctx.restore()


def jigsaw(ctx, cx, cy, s, colour, outline, line):
    """One jigsaw piece with a knob on top and on the right and holes on the other sides."""
    half, knob = s * 0.3, s * 0.11
    x0, y0, x1, y1 = cx - half, cy - half + s * 0.05, cx + half - s * 0.05, cy + half + s * 0.05
    ctx.move_to(x0, y0)
    ctx.line_to(cx - knob, y0)
    ctx.arc(cx - s * 0.025, y0 - knob * 0.55, knob, math.pi * 0.75, math.pi * 2.25)
    ctx.line_to(x1, y0)
    my = (y0 + y1) / 2
    ctx.line_to(x1, my - knob)
    ctx.arc(x1 + knob * 0.55, my, knob, -math.pi * 0.75, math.pi * 0.75)
    ctx.line_to(x1, y1)
    ctx.line_to(cx + knob, y1)
    ctx.arc_negative(cx - s * 0.025, y1 - knob * 0.55, knob, math.pi * 0.25, math.pi * 0.75)
    ctx.line_to(x0, y1)
    ctx.line_to(x0, my + knob)
    ctx.arc_negative(x0 + knob * 0.55, my, knob, math.pi * 0.75, -math.pi * 0.75)
    ctx.close_path()
    fill_stroke(ctx, colour, outline, line)


def bubble(ctx, cx, cy, s, colour, outline, line):
    ctx.arc(cx, cy, s * 0.45, 0, 2 * math.pi)
    fill_stroke(ctx, lighter(colour, 0.4), outline, line, alpha=0.7)
    ctx.arc(cx - s * 0.16, cy - s * 0.16, s * 0.1, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()


def crown(ctx, cx, cy, s, colour, outline, line):
    ctx.move_to(cx - s * 0.42, cy + s * 0.3)
    ctx.line_to(cx - s * 0.45, cy - s * 0.25)
    ctx.line_to(cx - s * 0.2, cy)
    ctx.line_to(cx, cy - s * 0.38)
    ctx.line_to(cx + s * 0.2, cy)
    ctx.line_to(cx + s * 0.45, cy - s * 0.25)
    ctx.line_to(cx + s * 0.42, cy + s * 0.3)
    ctx.close_path()
    fill_stroke(ctx, colour, outline, line)
    for x in (-0.45, 0.0, 0.45):
        ctx.arc(cx + x * s, cy - (0.25 if x else 0.38) * s, s * 0.06, 0, 2 * math.pi)
        fill_stroke(ctx, "#ff6f91", outline, line * 0.7)


def sparkle(ctx, cx, cy, s, colour, outline, line):
    _star_path(ctx, cx, cy, s * 0.5, s * 0.1, points=4)
    fill_stroke(ctx, colour, outline, line)


MOTIFS = {
    "star": star, "heart": heart, "flower": flower, "paw": paw, "leaf": leaf, "fish": fish,
    "wheel": wheel, "planet": planet, "footprint": footprint, "snowflake": snowflake, "note": note,
    "cards": cards, "brush": brush, "jigsaw": jigsaw, "bubble": bubble, "crown": crown, "sparkle": sparkle,
}
NAMES = tuple(sorted(MOTIFS))


def motif(ctx, name, cx, cy, size, colour, outline=INK, line=None):
    if name not in MOTIFS:
        raise KeyError("unknown motif %r (known: %s)" % (name, ", ".join(NAMES)))
    if line is None:
        line = size * 0.045 if outline is not None else 0.0
    ctx.save()
    ctx.new_path()
    MOTIFS[name](ctx, cx, cy, size, colour, outline, line)
    ctx.restore()

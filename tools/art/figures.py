"""Drawing helpers of the characters: shaded, outlined body parts, cartoon eyes, blush,
smiles and sparkles, in frame pixels (the sheets' content units).
"""

import math

import cairo

from style import circle, rgb, shade, star, vertical_shading

LINE = 4.0
OUTLINE = rgb("#3b2550")


def part(ctx, shape, colour, line=LINE, outline=None, top=None, bottom=None):
    """Fills a body part with a soft shading of its colour and outlines it."""
    shape(ctx)
    x0, y0, x1, y1 = ctx.fill_extents()
    ctx.set_source(vertical_shading(colour, top if top is not None else y0,
                                    bottom if bottom is not None else y1, 1.18, 0.86))
    ctx.fill_preserve()
    ctx.set_source_rgb(*(outline if outline is not None else OUTLINE))
    ctx.set_line_width(line)
    ctx.stroke()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.close_path()
    ctx.restore()


def ground_shadow(ctx, cx, cy, rx, ry):
    grad = cairo.RadialGradient(cx, cy, 0, cx, cy, rx)
    grad.add_color_stop_rgba(0, 0.15, 0.08, 0.25, 0.35)
    grad.add_color_stop_rgba(1, 0.15, 0.08, 0.25, 0.0)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(1, ry / rx)
    ctx.translate(-cx, -cy)
    ctx.set_source(grad)
    ctx.arc(cx, cy, rx, 0, 2 * math.pi)
    ctx.fill()
    ctx.restore()


def eye(ctx, cx, cy, r, open_=True, iris=None):
    """A big shiny cartoon eye, or a closed happy arc when blinking."""
    if not open_:
        ctx.new_sub_path()
        ctx.arc(cx, cy - r * 0.2, r * 0.9, math.radians(20), math.radians(160))
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(LINE)
        ctx.stroke()
        return
    ellipse(ctx, cx, cy, r * 0.82, r)
    ctx.set_source_rgb(*(iris if iris is not None else OUTLINE))
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(LINE * 0.6)
    ctx.stroke()
    if iris is not None:
        ellipse(ctx, cx, cy, r * 0.3, r * 0.7)
        ctx.set_source_rgb(*OUTLINE)
        ctx.fill()
    circle(ctx, cx - r * 0.3, cy - r * 0.38, r * 0.3)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    circle(ctx, cx + r * 0.25, cy + r * 0.35, r * 0.13)
    ctx.fill()


def blush(ctx, cx, cy, r):
    grad = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    grad.add_color_stop_rgba(0, 1, 0.45, 0.6, 0.65)
    grad.add_color_stop_rgba(1, 1, 0.45, 0.6, 0)
    ctx.set_source(grad)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def smile(ctx, cx, cy, w, open_mouth=False):
    if open_mouth:
        ctx.move_to(cx - w / 2, cy)
        ctx.curve_to(cx - w / 3, cy + w * 0.75, cx + w / 3, cy + w * 0.75, cx + w / 2, cy)
        ctx.close_path()
        ctx.set_source_rgb(*rgb("#b8304f"))
        ctx.fill_preserve()
        ctx.set_source_rgb(*OUTLINE)
        ctx.set_line_width(LINE * 0.8)
        ctx.stroke()
        return
    ctx.move_to(cx - w / 2, cy)
    ctx.curve_to(cx - w / 4, cy + w * 0.45, cx + w / 4, cy + w * 0.45, cx + w / 2, cy)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(LINE * 0.8)
    ctx.stroke()


def sparkle(ctx, cx, cy, r, colour=rgb("#fff3a0")):
    star(ctx, cx, cy, r, r * 0.3, points=4, turn=0)
    ctx.set_source_rgb(*colour)
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(colour, 0.6))
    ctx.set_line_width(1.2)
    ctx.stroke()

"""The burst pictures: the small particles that spring up where a main particle dies. The game
tints every burst with the colour of the picture that died, and a tint multiplies, so these are
drawn white, shaded with light greys (which the tint turns into darker tones of its colour) and
with soft, semi-transparent edges. They are 32 x 32: the bursts show them at 16 to 48 units.
"""

import math

import cairo

from paint import circle, glow, heart, star

LIGHT = (1.0, 1.0, 1.0)
RIM = (0.72, 0.72, 0.74)     # after tinting, a darker tone of the burst colour


def white_body(ctx, shape, box, halo=1.6):
    """A soft halo, then the shape filled white and shaded grey towards its lower right."""
    x0, y0, x1, y1 = box
    glow(ctx, shape, LIGHT, halo, alpha=0.55, spread=0.6)
    grad = cairo.RadialGradient(x0 + (x1 - x0) * 0.35, y0 + (y1 - y0) * 0.3, 0,
                                x0 + (x1 - x0) * 0.5, y0 + (y1 - y0) * 0.5,
                                max(x1 - x0, y1 - y0) * 0.7)
    grad.add_color_stop_rgb(0, 1, 1, 1)
    grad.add_color_stop_rgb(0.6, 0.95, 0.95, 0.96)
    grad.add_color_stop_rgb(1, 0.8, 0.8, 0.82)
    # The rim is stroked first and the fill covers its inner half, so overlapping parts of a
    # shape (a note's head and stem) show no seams.
    shape(ctx)
    ctx.set_source_rgba(*RIM, 0.9)
    ctx.set_line_width(2.0)
    ctx.stroke()
    shape(ctx)
    ctx.set_source(grad)
    ctx.fill()


def ball(ctx, w, h):
    r = w * 0.36
    white_body(ctx, lambda c: circle(c, w / 2, h / 2, r), (w / 2 - r, h / 2 - r, w / 2 + r,
                                                           h / 2 + r))
    circle(ctx, w / 2 - r * 0.35, h / 2 - r * 0.38, r * 0.22)
    ctx.set_source_rgba(1, 1, 1, 0.95)
    ctx.fill()


def small_heart(ctx, w, h):
    size = w * 0.78
    white_body(ctx, lambda c: heart(c, w / 2, h * 0.52, size),
               (w / 2 - size / 2, h * 0.52 - size / 2, w / 2 + size / 2, h * 0.52 + size / 2))


def small_bubble(ctx, w, h):
    cx, cy, r = w / 2, h / 2, w * 0.38
    inside = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    inside.add_color_stop_rgba(0, 1, 1, 1, 0.15)
    inside.add_color_stop_rgba(0.8, 1, 1, 1, 0.35)
    inside.add_color_stop_rgba(1, 1, 1, 1, 0.8)
    circle(ctx, cx, cy, r)
    ctx.set_source(inside)
    ctx.fill()
    circle(ctx, cx, cy, r)
    ctx.set_source_rgba(*RIM, 0.9)
    ctx.set_line_width(1.3)
    ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(cx, cy, r * 0.68, math.radians(200), math.radians(260))
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(r * 0.2)
    ctx.stroke()


def small_star(ctx, w, h):
    cx, cy = w / 2, h * 0.53
    white_body(ctx, lambda c: star(c, cx, cy, w * 0.45, w * 0.21, round_tips=0.14),
               (cx - w * 0.45, cy - w * 0.45, cx + w * 0.45, cy + w * 0.4))


def note(ctx, w, h):
    """An eighth note, for the musical bursts."""
    def shape(c):
        c.save()
        c.translate(w * 0.36, h * 0.74)
        c.rotate(-0.35)
        c.scale(w * 0.17, w * 0.12)
        c.new_sub_path()
        c.arc(0, 0, 1, 0, 2 * math.pi)
        c.close_path()
        c.restore()
        c.rectangle(w * 0.48, h * 0.16, w * 0.08, h * 0.58)
        c.move_to(w * 0.48, h * 0.14)
        c.curve_to(w * 0.62, h * 0.2, w * 0.86, h * 0.28, w * 0.78, h * 0.52)
        c.curve_to(w * 0.76, h * 0.38, w * 0.64, h * 0.34, w * 0.54, h * 0.34)
        c.close_path()
    white_body(ctx, shape, (w * 0.2, h * 0.14, w * 0.8, h * 0.86))


def sparkle(ctx, w, h):
    cx, cy = w / 2, h / 2
    white_body(ctx, lambda c: star(c, cx, cy, w * 0.4, w * 0.09, points=4, turn=0),
               (cx - w * 0.4, cy - w * 0.4, cx + w * 0.4, cy + w * 0.4), halo=2.2)
    circle(ctx, cx, cy, w * 0.1)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()

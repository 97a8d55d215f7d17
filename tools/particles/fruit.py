"""The fruits of the default reward effects: a strawberry, a banana and a green apple, 64 x 64,
shot up from the bottom edge and spinning, so each reads at any angle.
"""

import math

import cairo

from paint import body, circle, ellipse, gloss, rgb, shade, shadow


def leaf_shape(ctx, x, y, length, width, turn):
    """A pointed leaf from its stalk end (x, y), `length` long, pointing at angle `turn`."""
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(turn)
    ctx.move_to(0, 0)
    ctx.curve_to(length * 0.3, -width, length * 0.75, -width * 0.8, length, 0)
    ctx.curve_to(length * 0.75, width * 0.8, length * 0.3, width, 0, 0)
    ctx.close_path()
    ctx.restore()


def strawberry(ctx, w, h):
    red, green = rgb("#f02a3c"), rgb("#49b83a")
    cx = w / 2

    def shape(c):
        c.move_to(cx, h * 0.94)
        c.curve_to(cx - w * 0.2, h * 0.84, cx - w * 0.4, h * 0.58, cx - w * 0.38, h * 0.38)
        c.curve_to(cx - w * 0.36, h * 0.22, cx - w * 0.14, h * 0.2, cx, h * 0.25)
        c.curve_to(cx + w * 0.14, h * 0.2, cx + w * 0.36, h * 0.22, cx + w * 0.38, h * 0.38)
        c.curve_to(cx + w * 0.4, h * 0.58, cx + w * 0.2, h * 0.84, cx, h * 0.94)
        c.close_path()
    shadow(ctx, shape)
    body(ctx, shape, red, (cx - w * 0.38, h * 0.2, cx + w * 0.38, h * 0.94), line=1.8)
    for row, (y, count, spread) in enumerate(((0.4, 4, 0.26), (0.55, 4, 0.24), (0.69, 3, 0.17),
                                              (0.81, 2, 0.08))):
        for i in range(count):
            x = cx + (i - (count - 1) / 2) * (2 * spread * w / max(1, count - 1))
            ellipse(ctx, x + (row % 2) * 1.2, h * y, 1.1, 1.7)
            ctx.set_source_rgb(*rgb("#ffe27a"))
            ctx.fill()
    for turn in (math.pi + 0.35, math.pi * 0.75, math.pi * 0.25, -0.35):
        leaf_shape(ctx, cx, h * 0.24, w * 0.22, w * 0.075, turn)
        ctx.set_source(body_gradient(green, cx, h * 0.24, w * 0.22))
        ctx.fill_preserve()
        ctx.set_source_rgb(*shade(green, 0.45))
        ctx.set_line_width(1.2)
        ctx.stroke()
    ctx.move_to(cx, h * 0.24)
    ctx.curve_to(cx, h * 0.14, cx + 2, h * 0.08, cx + 5, h * 0.05)
    ctx.set_source_rgb(*shade(green, 0.6))
    ctx.set_line_width(2.4)
    ctx.stroke()
    gloss(ctx, cx - w * 0.18, h * 0.4, w * 0.07, w * 0.12, alpha=0.55, turn=0.3)


def body_gradient(colour, cx, cy, r):
    grad = cairo.RadialGradient(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r * 1.2)
    grad.add_color_stop_rgb(0, *shade(colour, 1.3))
    grad.add_color_stop_rgb(1, *shade(colour, 0.8))
    return grad


def banana(ctx, w, h):
    yellow, tip = rgb("#ffd83a"), rgb("#6b4a1e")
    ctx.save()
    ctx.translate(w / 2, h * 0.5)
    ctx.rotate(-0.4)
    ctx.scale(0.9, 0.9)

    def shape(c):
        c.move_to(-w * 0.44, -h * 0.16)
        c.curve_to(-w * 0.34, h * 0.4, w * 0.34, h * 0.4, w * 0.44, -h * 0.2)
        c.curve_to(w * 0.26, h * 0.06, -w * 0.26, h * 0.08, -w * 0.44, -h * 0.16)
        c.close_path()
    shadow(ctx, shape)
    body(ctx, shape, yellow, (-w * 0.44, -h * 0.2, w * 0.44, h * 0.26), line=1.8,
         outline=rgb("#b07a12"))
    ctx.save()
    shape(ctx)
    ctx.clip()
    ctx.move_to(-w * 0.4, -h * 0.08)
    ctx.curve_to(-w * 0.2, h * 0.22, w * 0.2, h * 0.22, w * 0.4, -h * 0.1)
    ctx.set_source_rgba(*rgb("#d9a21f"), 0.7)
    ctx.set_line_width(1.3)
    ctx.stroke()
    ctx.restore()
    for x, y in ((-w * 0.44, -h * 0.16), (w * 0.44, -h * 0.2)):
        circle(ctx, x, y, 2.6)
        ctx.set_source_rgb(*tip)
        ctx.fill()
    gloss(ctx, -w * 0.02, h * 0.14, w * 0.16, h * 0.035, alpha=0.6, turn=0.0)
    ctx.restore()


def apple(ctx, w, h):
    green, leaf = rgb("#86d63a"), rgb("#3f9e2e")
    cx, cy = w / 2, h * 0.57

    def shape(c):
        c.move_to(cx, cy - h * 0.28)
        c.curve_to(cx + w * 0.2, cy - h * 0.4, cx + w * 0.46, cy - h * 0.24, cx + w * 0.4,
                   cy + h * 0.04)
        c.curve_to(cx + w * 0.36, cy + h * 0.3, cx + w * 0.18, cy + h * 0.4, cx, cy + h * 0.33)
        c.curve_to(cx - w * 0.18, cy + h * 0.4, cx - w * 0.36, cy + h * 0.3, cx - w * 0.4,
                   cy + h * 0.04)
        c.curve_to(cx - w * 0.46, cy - h * 0.24, cx - w * 0.2, cy - h * 0.4, cx, cy - h * 0.28)
        c.close_path()
    shadow(ctx, shape)
    body(ctx, shape, green, (cx - w * 0.42, cy - h * 0.36, cx + w * 0.42, cy + h * 0.38),
         line=1.8)
    ctx.move_to(cx, cy - h * 0.26)
    ctx.curve_to(cx - 1, cy - h * 0.36, cx + 1, cy - h * 0.42, cx + 4, cy - h * 0.46)
    ctx.set_source_rgb(*rgb("#7a4a22"))
    ctx.set_line_width(2.6)
    ctx.stroke()
    leaf_shape(ctx, cx + 1, cy - h * 0.36, w * 0.26, w * 0.085, -0.45)
    ctx.set_source(body_gradient(leaf, cx + 8, cy - h * 0.4, w * 0.15))
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(leaf, 0.45))
    ctx.set_line_width(1.2)
    ctx.stroke()
    gloss(ctx, cx - w * 0.2, cy - h * 0.1, w * 0.07, h * 0.11, alpha=0.65, turn=0.35)

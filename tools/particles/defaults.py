"""The main pictures of the default reward effects (the fruits are in fruit.py): the heart and
the round balloons, the soap bubble, the big star, the snowflake, the autumn leaf, the flower,
the firework and the gift. They keep their own colours (only bursts are tinted). Rising pictures
(balloons, firework) are 96 x 96, the others 64 x 64, as the effects show them.

Sections: balloons; bubble; falling things; firework and gift.
"""

import math

import cairo

from paint import (WHITE, body, circle, ellipse, face, gloss, glow, heart, rgb, shade, shadow,
                   star)


# --- balloons ------------------------------------------------------------------------------

def balloon_string(ctx, x, y0, y1, line=1.3):
    """A gently curling string hanging from (x, y0) down to y1."""
    ctx.move_to(x, y0)
    step = (y1 - y0) / 3.0
    ctx.curve_to(x + 5, y0 + step * 0.6, x - 5, y0 + step * 1.4, x, y0 + step * 2)
    ctx.curve_to(x + 4, y0 + step * 2.5, x + 2, y0 + step * 2.8, x + 3, y1)
    ctx.set_source_rgba(0.45, 0.42, 0.5, 0.9)
    ctx.set_line_width(line)
    ctx.stroke()


def knot(ctx, x, y, colour, size=4.5):
    ctx.move_to(x, y - 1)
    ctx.line_to(x - size * 0.7, y + size)
    ctx.curve_to(x - size * 0.2, y + size * 0.8, x + size * 0.2, y + size * 0.8,
                 x + size * 0.7, y + size)
    ctx.close_path()
    ctx.set_source_rgb(*shade(colour, 0.8))
    ctx.fill_preserve()
    ctx.set_source_rgb(*shade(colour, 0.45))
    ctx.set_line_width(1.2)
    ctx.stroke()


def round_balloon(colour):
    """A glossy round balloon with its knot and string, for a 96 x 96 picture."""
    def draw(ctx, w, h):
        cx, cy, rx, ry = w / 2, h * 0.38, w * 0.29, h * 0.34

        def shape(c):
            c.move_to(cx, cy + ry)
            c.curve_to(cx - rx * 0.55, cy + ry * 0.98, cx - rx, cy + ry * 0.5, cx - rx, cy)
            c.curve_to(cx - rx, cy - ry * 0.56, cx - rx * 0.56, cy - ry, cx, cy - ry)
            c.curve_to(cx + rx * 0.56, cy - ry, cx + rx, cy - ry * 0.56, cx + rx, cy)
            c.curve_to(cx + rx, cy + ry * 0.5, cx + rx * 0.55, cy + ry * 0.98, cx, cy + ry)
            c.close_path()
        balloon_string(ctx, cx, cy + ry + 4, h - 2)
        shadow(ctx, shape, blur=2.0, dy=1.8)
        body(ctx, shape, colour, (cx - rx, cy - ry, cx + rx, cy + ry), line=2.2)
        knot(ctx, cx, cy + ry, colour)
        gloss(ctx, cx - rx * 0.38, cy - ry * 0.42, rx * 0.3, ry * 0.2, alpha=0.75, turn=-0.7)
        circle(ctx, cx + rx * 0.45, cy + ry * 0.45, rx * 0.06)
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.fill()
    return draw


def heart_balloon(ctx, w, h):
    colour = rgb("#ff3d6e")
    cx, cy, size = w / 2, h * 0.36, w * 0.66

    def shape(c):
        heart(c, cx, cy, size)
    tip = cy + size / 2 * 0.92
    balloon_string(ctx, cx, tip + 4, h - 2)
    shadow(ctx, shape, blur=2.0, dy=1.8)
    body(ctx, shape, colour, (cx - size / 2, cy - size / 2, cx + size / 2, cy + size / 2),
         line=2.2)
    knot(ctx, cx, tip, colour)
    gloss(ctx, cx - size * 0.24, cy - size * 0.2, size * 0.12, size * 0.08, alpha=0.8, turn=-0.8)
    gloss(ctx, cx + size * 0.22, cy - size * 0.24, size * 0.06, size * 0.04, alpha=0.6, turn=0.6)


# --- bubble --------------------------------------------------------------------------------

def bubble(ctx, w, h):
    """A soap bubble: nearly clear inside, a rainbow sheen at the rim and two bright glints."""
    cx, cy, r = w / 2, h / 2, w * 0.44
    inside = cairo.RadialGradient(cx - r * 0.2, cy - r * 0.25, r * 0.1, cx, cy, r)
    inside.add_color_stop_rgba(0, 0.85, 0.97, 1.0, 0.10)
    inside.add_color_stop_rgba(0.75, 0.65, 0.9, 1.0, 0.22)
    inside.add_color_stop_rgba(1, 0.45, 0.8, 1.0, 0.55)
    circle(ctx, cx, cy, r)
    ctx.set_source(inside)
    ctx.fill()
    sheen = cairo.LinearGradient(cx - r, cy - r, cx + r, cy + r)
    for stop, colour in ((0, "#9ee8ff"), (0.35, "#ffb3ec"), (0.65, "#fff3a0"), (1, "#8fd0ff")):
        sheen.add_color_stop_rgba(stop, *rgb(colour), 0.9)
    circle(ctx, cx, cy, r - 0.8)
    ctx.set_source(sheen)
    ctx.set_line_width(2.2)
    ctx.stroke()
    circle(ctx, cx, cy, r + 0.6)
    ctx.set_source_rgba(0.2, 0.5, 0.75, 0.55)
    ctx.set_line_width(0.9)
    ctx.stroke()
    ctx.new_sub_path()
    ctx.arc(cx, cy, r * 0.74, math.radians(195), math.radians(255))
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.set_line_width(r * 0.12)
    ctx.stroke()
    circle(ctx, cx + r * 0.45, cy + r * 0.45, r * 0.07)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.fill()


# --- falling things ------------------------------------------------------------------------

def big_star(ctx, w, h):
    yellow = rgb("#ffd21f")
    cx, cy = w / 2, h * 0.53

    def shape(c):
        star(c, cx, cy, w * 0.47, w * 0.23, round_tips=0.16)
    shadow(ctx, shape)
    body(ctx, shape, yellow, (cx - w * 0.45, cy - h * 0.45, cx + w * 0.45, cy + h * 0.4),
         line=2.0, outline=rgb("#c27a00"))
    gloss(ctx, cx - w * 0.12, cy - h * 0.2, w * 0.1, h * 0.05, alpha=0.7, turn=-0.6)
    face(ctx, cx, cy + h * 0.02, w * 0.32)


def snowflake(ctx, w, h):
    cx, cy, r = w / 2, h / 2, w * 0.4

    def arms(c):
        for k in range(6):
            a = k * math.pi / 3 - math.pi / 2
            ux, uy = math.cos(a), math.sin(a)
            c.move_to(cx, cy)
            c.line_to(cx + ux * r, cy + uy * r)
            for along, length in ((0.45, 0.24), (0.72, 0.17)):
                bx, by = cx + ux * r * along, cy + uy * r * along
                for side in (-1, 1):
                    b = a + side * math.pi / 3
                    c.move_to(bx, by)
                    c.line_to(bx + math.cos(b) * r * length, by + math.sin(b) * r * length)
    ice = rgb("#5aa6e0")
    glow(ctx, arms, (0.55, 0.8, 1.0), 2.5, alpha=0.6, spread=3.0)
    arms(ctx)
    ctx.set_source_rgb(*ice)
    ctx.set_line_width(6.0)
    ctx.stroke()
    arms(ctx)
    ctx.set_source_rgb(*WHITE)
    ctx.set_line_width(3.4)
    ctx.stroke()
    star(ctx, cx, cy, r * 0.2, r * 0.2, points=3, turn=-math.pi / 2)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()
    circle(ctx, cx, cy, r * 0.12)
    ctx.set_source_rgb(*rgb("#cfe9ff"))
    ctx.fill()


def leaf(ctx, w, h):
    """An autumn leaf, golden with a warm edge, lying diagonally."""
    colour = rgb("#ffbe2e")
    ctx.save()
    ctx.translate(w * 0.18, h * 0.82)
    ctx.rotate(-math.pi / 4)
    length, half = w * 0.92, w * 0.3

    def shape(c):
        c.move_to(length * 0.1, 0)
        c.curve_to(length * 0.2, -half * 1.1, length * 0.62, -half * 1.15, length, 0)
        c.curve_to(length * 0.62, half * 1.15, length * 0.2, half * 1.1, length * 0.1, 0)
        c.close_path()
    shadow(ctx, shape)
    shape(ctx)
    grad = cairo.LinearGradient(length * 0.1, 0, length, 0)
    grad.add_color_stop_rgb(0, *rgb("#ffd84a"))
    grad.add_color_stop_rgb(0.6, *colour)
    grad.add_color_stop_rgb(1, *rgb("#ff8a1f"))
    ctx.set_source(grad)
    ctx.fill_preserve()
    ctx.set_source_rgb(*rgb("#b8560e"))
    ctx.set_line_width(1.8)
    ctx.stroke()
    ctx.move_to(0, 0)
    ctx.line_to(length * 0.1, 0)
    ctx.set_source_rgb(*rgb("#b8560e"))
    ctx.set_line_width(1.8)
    ctx.stroke()
    ctx.save()
    shape(ctx)
    ctx.clip()
    ctx.move_to(length * 0.1, 0)
    ctx.line_to(length * 0.92, 0)
    for t in (0.3, 0.5, 0.7):
        for side in (-1, 1):
            ctx.move_to(length * t, 0)
            ctx.line_to(length * (t + 0.14), side * half * 0.62)
    ctx.set_source_rgba(*rgb("#b8560e"), 0.8)
    ctx.set_line_width(1.3)
    ctx.stroke()
    ctx.restore()
    gloss(ctx, length * 0.45, -half * 0.45, length * 0.14, half * 0.18, alpha=0.45, turn=-0.1)
    ctx.restore()


def flower(ctx, w, h):
    cx, cy = w / 2, h / 2
    petal = rgb("#ff9fcb")
    for k in range(8):
        a = k * math.pi / 4

        def shape(c, a=a):
            ellipse(c, cx + math.cos(a) * w * 0.26, cy + math.sin(a) * w * 0.26, w * 0.2,
                    w * 0.12, turn=a)
        shape(ctx)
        grad = cairo.RadialGradient(cx, cy, w * 0.08, cx, cy, w * 0.46)
        grad.add_color_stop_rgb(0, *rgb("#ffffff"))
        grad.add_color_stop_rgb(0.55, *rgb("#ffd3e8"))
        grad.add_color_stop_rgb(1, *petal)
        ctx.set_source(grad)
        ctx.fill_preserve()
        ctx.set_source_rgb(*rgb("#d2568f"))
        ctx.set_line_width(1.4)
        ctx.stroke()

    def centre(c):
        circle(c, cx, cy, w * 0.15)
    body(ctx, centre, rgb("#ffc92e"), (cx - w * 0.15, cy - w * 0.15, cx + w * 0.15,
                                       cy + w * 0.15), line=1.5, outline=rgb("#c27a00"))
    for k in range(7):
        a = k * 2 * math.pi / 7 + 0.3
        circle(ctx, cx + math.cos(a) * w * 0.075, cy + math.sin(a) * w * 0.075, 1.0)
        ctx.set_source_rgba(*rgb("#c27a00"), 0.8)
        ctx.fill()
    gloss(ctx, cx - w * 0.05, cy - w * 0.06, w * 0.05, w * 0.03, alpha=0.7)


# --- firework and gift ---------------------------------------------------------------------

FIREWORK_COLOURS = ["#ff4d6d", "#ffb53d", "#ffe94d", "#5fe36a", "#4dd8ff", "#6b8cff",
                    "#c46bff", "#ff6bd6"]


def firework(ctx, w, h):
    """A bursting firework shell: rays of coloured sparks around a bright white flash."""
    cx, cy = w / 2, h / 2
    rays = 16
    glow(ctx, lambda c: circle(c, cx, cy, w * 0.3), (1.0, 0.9, 0.7), 6.0, alpha=0.35)
    for k in range(rays):
        a = k * 2 * math.pi / rays
        colour = rgb(FIREWORK_COLOURS[k % len(FIREWORK_COLOURS)])
        inner, outer = w * (0.12 if k % 2 else 0.16), w * (0.4 if k % 2 == 0 else 0.33)
        ux, uy = math.cos(a), math.sin(a)
        ctx.move_to(cx + ux * inner, cy + uy * inner)
        ctx.line_to(cx + ux * outer, cy + uy * outer)
        ctx.set_source_rgb(*shade(colour, 0.55))
        ctx.set_line_width(4.2)
        ctx.stroke()
        ctx.move_to(cx + ux * inner, cy + uy * inner)
        ctx.line_to(cx + ux * outer, cy + uy * outer)
        ctx.set_source_rgb(*colour)
        ctx.set_line_width(2.6)
        ctx.stroke()
        tip = outer + w * 0.055
        for r, alpha in ((3.4, 1.0), (1.6, 1.0)):
            circle(ctx, cx + ux * tip, cy + uy * tip, r)
            ctx.set_source_rgba(*(shade(colour, 0.55) if r > 2 else shade(colour, 1.5)), alpha)
            ctx.fill()
        circle(ctx, cx + ux * tip, cy + uy * tip, 2.6)
        ctx.set_source_rgb(*colour)
        ctx.fill()
        circle(ctx, cx + ux * tip - 0.6, cy + uy * tip - 0.6, 0.9)
        ctx.set_source_rgb(*WHITE)
        ctx.fill()
    flash = cairo.RadialGradient(cx, cy, 0, cx, cy, w * 0.14)
    flash.add_color_stop_rgba(0, 1, 1, 1, 1)
    flash.add_color_stop_rgba(0.5, 1, 0.97, 0.8, 0.9)
    flash.add_color_stop_rgba(1, 1, 0.9, 0.6, 0)
    circle(ctx, cx, cy, w * 0.14)
    ctx.set_source(flash)
    ctx.fill()
    star(ctx, cx, cy, w * 0.1, w * 0.025, points=4, turn=0)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()


def gift(box_colour, ribbon_colour):
    """A wrapped present with a ribbon cross and a bow, for a 64 x 64 picture."""
    box, ribbon = rgb(box_colour), rgb(ribbon_colour)

    def draw(ctx, w, h):
        x0, x1, y0, y1 = w * 0.14, w * 0.86, h * 0.4, h * 0.93
        lid = (w * 0.09, h * 0.3, w * 0.91, h * 0.44)

        def base(c):
            c.rectangle(x0, y0, x1 - x0, y1 - y0)

        def top(c):
            c.rectangle(lid[0], lid[1], lid[2] - lid[0], lid[3] - lid[1])
        shadow(ctx, lambda c: (base(c), top(c)))
        body(ctx, base, box, (x0, y0, x1, y1), line=1.8)
        body(ctx, top, shade(box, 1.12), lid, line=1.8)
        band = w * 0.12
        for rect in ((w / 2 - band / 2, y0, band, y1 - y0),
                     (w / 2 - band / 2, lid[1], band, lid[3] - lid[1])):
            body(ctx, lambda c, r=rect: c.rectangle(*r), ribbon,
                 (rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]), line=1.2)
        for side in (-1, 1):
            def loop(c, s=side):
                c.move_to(w / 2, lid[1])
                c.curve_to(w / 2 + s * w * 0.12, h * 0.06, w / 2 + s * w * 0.34, h * 0.12,
                           w / 2 + s * w * 0.06, lid[1] + 0.5)
                c.close_path()
            body(ctx, loop, ribbon, (w * 0.2, h * 0.05, w * 0.8, lid[1]), line=1.4)
        body(ctx, lambda c: circle(c, w / 2, lid[1], w * 0.055), shade(ribbon, 0.95),
             (w / 2 - 4, lid[1] - 4, w / 2 + 4, lid[1] + 4), line=1.2)
        gloss(ctx, x0 + w * 0.12, y0 + h * 0.12, w * 0.06, h * 0.1, alpha=0.4, turn=0.1)
    return draw

"""Further main pictures for the reward effects of our own packs: a small star, a ladybug, a fish
(facing right, and a mirrored one facing left for effects that slide leftwards), a shell, a toy
car, a paw print, a cloud, a gem, a music note. The balloons in further colours and the further
gifts come from the default set's drawings. All 64 x 64.

Sliding effects keep pictures upright, so the fish and the car face the way they travel; the
car faces right.
"""

import math

import cairo

from paint import WHITE, body, circle, ellipse, face, gloss, rgb, shade, shadow, star


def small_star(ctx, w, h):
    colour = rgb("#ffcc1a")
    cx, cy = w / 2, h * 0.53

    def shape(c):
        star(c, cx, cy, w * 0.44, w * 0.19, round_tips=0.1)
    shadow(ctx, shape)
    body(ctx, shape, colour, (cx - w * 0.44, cy - w * 0.44, cx + w * 0.44, cy + w * 0.36),
         line=1.8, outline=rgb("#c27a00"))
    gloss(ctx, cx - w * 0.1, cy - h * 0.16, w * 0.08, h * 0.04, alpha=0.75, turn=-0.6)


def ladybug(ctx, w, h):
    red, black = rgb("#f0302a"), rgb("#2c2433")
    cx, cy = w / 2, h * 0.56
    for side in (-1, 1):
        for k in range(3):
            y = cy - h * 0.12 + k * h * 0.14
            ctx.move_to(cx + side * w * 0.2, y)
            ctx.line_to(cx + side * w * 0.42, y + (k - 1) * h * 0.06)
    ctx.set_source_rgb(*black)
    ctx.set_line_width(2.2)
    ctx.stroke()
    body(ctx, lambda c: ellipse(c, cx, h * 0.22, w * 0.17, h * 0.13), black,
         (cx - 11, h * 0.1, cx + 11, h * 0.34), line=1.4, outline=rgb("#000000"))
    for side in (-1, 1):
        ctx.move_to(cx + side * w * 0.06, h * 0.12)
        ctx.curve_to(cx + side * w * 0.1, h * 0.04, cx + side * w * 0.16, h * 0.03,
                     cx + side * w * 0.2, h * 0.05)
        ctx.set_source_rgb(*black)
        ctx.set_line_width(1.6)
        ctx.stroke()
        circle(ctx, cx + side * w * 0.07, h * 0.2, w * 0.035)
        ctx.set_source_rgb(*WHITE)
        ctx.fill()

    def shell(c):
        ellipse(c, cx, cy, w * 0.34, h * 0.36)
    shadow(ctx, shell)
    body(ctx, shell, red, (cx - w * 0.34, cy - h * 0.36, cx + w * 0.34, cy + h * 0.36), line=1.8,
         outline=black)
    ctx.move_to(cx, cy - h * 0.36)
    ctx.line_to(cx, cy + h * 0.36)
    ctx.set_source_rgb(*black)
    ctx.set_line_width(1.8)
    ctx.stroke()
    for x, y, r in ((-0.17, -0.14, 0.075), (0.17, -0.14, 0.075), (-0.2, 0.08, 0.085),
                    (0.2, 0.08, 0.085), (-0.1, 0.24, 0.06), (0.1, 0.24, 0.06)):
        circle(ctx, cx + x * w, cy + y * h, r * w)
        ctx.set_source_rgb(*black)
        ctx.fill()
    gloss(ctx, cx - w * 0.16, cy - h * 0.22, w * 0.07, h * 0.04, alpha=0.6, turn=-0.5)


def fish(facing):
    """A round striped fish; `facing` is 1 for right, -1 for left."""
    def draw(ctx, w, h):
        colour, fin = rgb("#2fd0c0"), rgb("#ff9b3d")
        ctx.save()
        if facing < 0:
            ctx.translate(w, 0)
            ctx.scale(-1, 1)
        cx, cy = w * 0.56, h / 2

        def tail(c):
            c.move_to(w * 0.3, cy)
            c.curve_to(w * 0.18, cy - h * 0.08, w * 0.1, cy - h * 0.2, w * 0.05, cy - h * 0.22)
            c.curve_to(w * 0.1, cy - h * 0.05, w * 0.1, cy + h * 0.05, w * 0.05, cy + h * 0.22)
            c.curve_to(w * 0.1, cy + h * 0.2, w * 0.18, cy + h * 0.08, w * 0.3, cy)
            c.close_path()

        def fish_body(c):
            ellipse(c, cx, cy, w * 0.34, h * 0.26)
        shadow(ctx, lambda c: (tail(c), fish_body(c)))
        body(ctx, tail, fin, (w * 0.05, cy - h * 0.22, w * 0.3, cy + h * 0.22), line=1.6)
        body(ctx, lambda c: leaf_fin(c, cx - w * 0.04, cy - h * 0.22), fin,
             (cx - w * 0.2, cy - h * 0.4, cx + w * 0.1, cy - h * 0.2), line=1.4)
        body(ctx, fish_body, colour, (cx - w * 0.34, cy - h * 0.26, cx + w * 0.34, cy + h * 0.26),
             line=1.8)
        ctx.save()
        fish_body(ctx)
        ctx.clip()
        for x in (-0.12, 0.04):
            ctx.rectangle(cx + x * w, cy - h * 0.3, w * 0.06, h * 0.6)
        ctx.set_source_rgba(1, 1, 1, 0.55)
        ctx.fill()
        ctx.restore()
        circle(ctx, cx + w * 0.18, cy - h * 0.05, w * 0.065)
        ctx.set_source_rgb(*WHITE)
        ctx.fill()
        circle(ctx, cx + w * 0.195, cy - h * 0.05, w * 0.038)
        ctx.set_source_rgb(*rgb("#24303a"))
        ctx.fill()
        ctx.new_sub_path()
        ctx.arc(cx + w * 0.22, cy + h * 0.06, w * 0.05, math.radians(60), math.radians(150))
        ctx.set_source_rgb(*shade(colour, 0.4))
        ctx.set_line_width(1.4)
        ctx.stroke()
        gloss(ctx, cx, cy - h * 0.14, w * 0.12, h * 0.04, alpha=0.55, turn=-0.1)
        ctx.restore()
    return draw


def leaf_fin(ctx, x, y):
    ctx.move_to(x - 10, y + 2)
    ctx.curve_to(x - 8, y - 8, x + 2, y - 12, x + 8, y - 10)
    ctx.curve_to(x + 6, y - 4, x + 6, y, x + 6, y + 3)
    ctx.close_path()


def shell(ctx, w, h):
    """A scallop shell: ribs fanning out from a small hinge at the bottom."""
    colour = rgb("#ffb08a")
    cx, base = w / 2, h * 0.84
    ribs = 7

    def fan(c):
        c.move_to(cx - w * 0.1, base)
        for k in range(ribs + 1):
            a = math.pi + k * math.pi / ribs
            x, y = cx + math.cos(a) * w * 0.42, base - h * 0.08 + math.sin(a) * h * 0.62
            if k == 0:
                c.line_to(x, y)
            else:
                pa = math.pi + (k - 0.5) * math.pi / ribs
                c.curve_to(cx + math.cos(pa) * w * 0.5, base - h * 0.08 + math.sin(pa) * h * 0.7,
                           cx + math.cos(pa) * w * 0.5, base - h * 0.08 + math.sin(pa) * h * 0.7,
                           x, y)
        c.line_to(cx + w * 0.1, base)
        c.close_path()
    shadow(ctx, fan)
    body(ctx, fan, colour, (w * 0.08, h * 0.1, w * 0.92, base), line=1.8)
    for k in range(1, ribs):
        a = math.pi + k * math.pi / ribs
        ctx.move_to(cx, base - 1)
        ctx.line_to(cx + math.cos(a) * w * 0.4, base - h * 0.08 + math.sin(a) * h * 0.6)
    ctx.set_source_rgba(*shade(colour, 0.5), 0.7)
    ctx.set_line_width(1.3)
    ctx.stroke()
    body(ctx, lambda c: c.rectangle(cx - w * 0.14, base - h * 0.04, w * 0.28, h * 0.1),
         shade(colour, 0.9), (cx - 9, base - 3, cx + 9, base + 6), line=1.5)
    gloss(ctx, cx - w * 0.14, h * 0.34, w * 0.1, h * 0.06, alpha=0.6, turn=-0.6)


def car(ctx, w, h):
    """A round toy car from the side, facing right."""
    colour = rgb("#ff4d4d")

    def shape(c):
        c.move_to(w * 0.06, h * 0.7)
        c.line_to(w * 0.06, h * 0.52)
        c.curve_to(w * 0.06, h * 0.46, w * 0.1, h * 0.44, w * 0.2, h * 0.43)
        c.curve_to(w * 0.28, h * 0.24, w * 0.36, h * 0.2, w * 0.52, h * 0.2)
        c.curve_to(w * 0.66, h * 0.2, w * 0.72, h * 0.3, w * 0.78, h * 0.43)
        c.curve_to(w * 0.9, h * 0.44, w * 0.95, h * 0.5, w * 0.95, h * 0.58)
        c.line_to(w * 0.95, h * 0.7)
        c.close_path()
    shadow(ctx, shape)
    body(ctx, shape, colour, (w * 0.06, h * 0.2, w * 0.95, h * 0.7), line=1.8)
    for x0, x1 in ((0.29, 0.49), (0.54, 0.71)):
        ctx.move_to(w * x0, h * 0.42)
        ctx.curve_to(w * (x0 + 0.03), h * 0.3, w * (x0 + 0.06), h * 0.27, w * ((x0 + x1) / 2),
                     h * 0.27)
        ctx.curve_to(w * (x1 - 0.04), h * 0.27, w * (x1 - 0.02), h * 0.33, w * x1, h * 0.42)
        ctx.close_path()
        ctx.set_source_rgb(*rgb("#bfeaff"))
        ctx.fill_preserve()
        ctx.set_source_rgb(*shade(colour, 0.45))
        ctx.set_line_width(1.3)
        ctx.stroke()
    ellipse(ctx, w * 0.9, h * 0.52, w * 0.03, h * 0.035)
    ctx.set_source_rgb(*rgb("#fff27a"))
    ctx.fill()
    for x in (0.28, 0.74):
        body(ctx, lambda c, x=x: circle(c, w * x, h * 0.72, w * 0.12), rgb("#3a3442"),
             (w * x - 8, h * 0.72 - 8, w * x + 8, h * 0.72 + 8), line=1.6,
             outline=rgb("#17131c"))
        circle(ctx, w * x, h * 0.72, w * 0.05)
        ctx.set_source_rgb(*rgb("#d9d6de"))
        ctx.fill()
    gloss(ctx, w * 0.42, h * 0.5, w * 0.16, h * 0.03, alpha=0.55, turn=0.0)


def paw(ctx, w, h):
    colour = rgb("#a8683a")
    pads = [(0.5, 0.66, 0.24, 0.2)] + [(0.5 + 0.3 * math.cos(a), 0.48 + 0.28 * math.sin(a), 0.1,
                                        0.12) for a in (math.radians(-160), math.radians(-115),
                                                        math.radians(-65), math.radians(-20))]

    def shape(c):
        for x, y, rx, ry in pads:
            ellipse(c, x * w, y * h, rx * w, ry * h)
    shadow(ctx, shape)
    for x, y, rx, ry in pads:
        body(ctx, lambda c, p=(x, y, rx, ry): ellipse(c, p[0] * w, p[1] * h, p[2] * w, p[3] * h),
             colour, ((x - rx) * w, (y - ry) * h, (x + rx) * w, (y + ry) * h), line=1.6)
        gloss(ctx, (x - rx * 0.3) * w, (y - ry * 0.4) * h, rx * w * 0.35, ry * h * 0.25,
              alpha=0.45)


def cloud(ctx, w, h):
    lumps = [(0.3, 0.58, 0.18), (0.5, 0.44, 0.22), (0.7, 0.56, 0.18), (0.5, 0.64, 0.17)]

    def shape(c):
        for x, y, r in lumps:
            circle(c, x * w, y * h, r * w)
        c.rectangle(w * 0.3, h * 0.58, w * 0.4, h * 0.18)
    shadow(ctx, shape)
    # Outline first, twice as wide, so the lumps merge into one cloud with no inner lines.
    shape(ctx)
    ctx.set_source_rgb(*rgb("#7fa9d9"))
    ctx.set_line_width(3.6)
    ctx.stroke()
    shape(ctx)
    grad = cairo.LinearGradient(0, h * 0.22, 0, h * 0.8)
    grad.add_color_stop_rgb(0, *WHITE)
    grad.add_color_stop_rgb(1, *rgb("#d5e6f7"))
    ctx.set_source(grad)
    ctx.fill()
    face(ctx, w * 0.5, h * 0.56, w * 0.24)


def gem(ctx, w, h):
    """A cut gem: a flat crown over a pointed pavilion, each facet shaded on its own."""
    colour = rgb("#5ad0ff")
    top, girdle, point = h * 0.24, h * 0.42, h * 0.9
    xs = [w * 0.08, w * 0.3, w * 0.5, w * 0.7, w * 0.92]
    crown = [w * 0.24, w * 0.76]

    def outline(c):
        c.move_to(crown[0], top)
        c.line_to(crown[1], top)
        c.line_to(xs[4], girdle)
        c.line_to(w / 2, point)
        c.line_to(xs[0], girdle)
        c.close_path()
    shadow(ctx, outline)
    facets = [([(crown[0], top), (xs[2], top), (xs[1], girdle), (xs[0], girdle)], 1.35),
              ([(xs[2], top), (crown[1], top), (xs[4], girdle), (xs[3], girdle)], 1.05),
              ([(xs[2], top), (xs[3], girdle), (xs[1], girdle)], 1.5),
              ([(xs[0], girdle), (xs[1], girdle), (w / 2, point)], 1.0),
              ([(xs[1], girdle), (xs[3], girdle), (w / 2, point)], 1.2),
              ([(xs[3], girdle), (xs[4], girdle), (w / 2, point)], 0.75)]
    for corners, light in facets:
        for i, (x, y) in enumerate(corners):
            (ctx.move_to if i == 0 else ctx.line_to)(x, y)
        ctx.close_path()
        ctx.set_source_rgb(*shade(colour, light))
        ctx.fill_preserve()
        ctx.set_source_rgba(*shade(colour, 0.55), 0.8)
        ctx.set_line_width(0.9)
        ctx.stroke()
    outline(ctx)
    ctx.set_source_rgb(*shade(colour, 0.4))
    ctx.set_line_width(1.8)
    ctx.stroke()
    star(ctx, w * 0.3, h * 0.3, w * 0.08, w * 0.02, points=4, turn=0)
    ctx.set_source_rgb(*WHITE)
    ctx.fill()


def music_note(ctx, w, h):
    """Two joined eighth notes in a glossy purple."""
    colour = rgb("#b05cf0")

    def shape(c):
        for x, y in ((0.3, 0.76), (0.72, 0.68)):
            c.save()
            c.translate(x * w, y * h)
            c.rotate(-0.35)
            c.scale(w * 0.14, w * 0.1)
            c.new_sub_path()
            c.arc(0, 0, 1, 0, 2 * math.pi)
            c.close_path()
            c.restore()
        c.rectangle(w * 0.38, h * 0.22, w * 0.07, h * 0.54)
        c.rectangle(w * 0.8, h * 0.14, w * 0.07, h * 0.54)
        c.move_to(w * 0.38, h * 0.22)
        c.line_to(w * 0.87, h * 0.14)
        c.line_to(w * 0.87, h * 0.28)
        c.line_to(w * 0.38, h * 0.36)
        c.close_path()
    shadow(ctx, shape)
    shape(ctx)
    ctx.set_source_rgb(*shade(colour, 0.45))
    ctx.set_line_width(3.4)
    ctx.stroke()
    shape(ctx)
    ctx.set_source(_diagonal(colour, w, h))
    ctx.fill()
    gloss(ctx, w * 0.27, h * 0.72, w * 0.05, h * 0.025, alpha=0.7)
    gloss(ctx, w * 0.69, h * 0.64, w * 0.05, h * 0.025, alpha=0.7)


def _diagonal(colour, w, h):
    grad = cairo.LinearGradient(0, 0, w, h)
    grad.add_color_stop_rgb(0, *shade(colour, 1.35))
    grad.add_color_stop_rgb(1, *shade(colour, 0.8))
    return grad

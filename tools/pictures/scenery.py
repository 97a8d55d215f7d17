"""Pieces of scenery that the themed backgrounds are built from: skies, hills, ground covers,
trees, water and the small things scattered over them.

Sections: moods (sky palettes); sky (gradient, sun or moon with rays, clouds, birds, stars);
land (hills, patterned fields, ground with tufts, flowers and stones); plants (trees, pines,
palms, ferns, seaweed); water (waves, ripples).

Every piece covers its area with small detail (rays, rows, tufts, dots) so that no part of a
picture is one flat colour.
"""

import math

import cairo

from paint import (as_rgb, blob, cloud_path, dot, flower, grass_tuft, line, part, poly,
                   rounded_rect_path, set_colour, shade, star_path)

W, H = 768, 512

# Sky palettes: (top, horizon, sun colour, light over the sky).
MOODS = {
    "day": ("#5fb7f2", "#c9ecff", "#ffd93b"),
    "morning": ("#7ec8f5", "#fff1c9", "#ffc94a"),
    "sunset": ("#f58f6c", "#ffe09a", "#ff9f3b"),
    "dusk": ("#7d6bd1", "#f7b2c4", "#ffcf6b"),
    "night": ("#14204d", "#3d4f93", "#fff4c2"),
    "pastel": ("#b9a4f5", "#ffd6ec", "#fff07a"),
    "mint": ("#7fd9d0", "#e9fff2", "#ffe066"),
}


def is_dark(mood):
    return mood == "night"


# --- sky -----------------------------------------------------------------------------------

def sky(ctx, rng, mood, bottom, sun_at=None, clouds=7, birds=4):
    """Sky from the top down to bottom (its colour goes on below, under the land): sun with rays
    or moon with stars, clouds spread over a jittered grid so every stretch of sky has one,
    and a few birds. clouds is about the number per row of sky."""
    top, horizon, sun = MOODS[mood]
    grad = cairo.LinearGradient(0, 0, 0, bottom)
    grad.add_color_stop_rgb(0, *as_rgb(top))
    grad.add_color_stop_rgb(1, *as_rgb(horizon))
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(grad)
    ctx.fill()
    sx, sy = sun_at or (rng.choice([90, 130, 640, 680]), rng.uniform(70, 100))
    if is_dark(mood):
        stars(ctx, rng, 0, 0, W, bottom, 160)
        moon(ctx, sx, sy, 42)
    else:
        rays(ctx, sx, sy, sun, 36)
        sun_disc(ctx, sx, sy, 44, sun)
    cloud_grid(ctx, rng, bottom, max(4, clouds), (sx, sy), is_dark(mood))
    for _ in range(0 if is_dark(mood) else birds):
        bird(ctx, rng.uniform(40, W - 40), rng.uniform(40, bottom * 0.7), rng.uniform(8, 14))


def cloud_grid(ctx, rng, bottom, per_row, sun, dark):
    # Rows every 80 px from the frame's top edge, so the corners of the sky get clouds too.
    rows = max(1, int((bottom - 30) / 80))
    for row in range(rows):
        for col in range(per_row + 1):
            x = (col + (row % 2) * 0.5 + rng.uniform(-0.2, 0.2)) * W / per_row
            y = rng.uniform(10, 50) + row * 80
            if math.hypot(x - sun[0], y - sun[1]) < 80:
                continue
            cloud(ctx, rng, x, y, rng.uniform(60, 120) * (0.8 + 0.3 * row / rows), dark=dark)


def rays(ctx, x, y, colour, count):
    """Soft alternating wedges from the sun over the whole sky."""
    for i in range(count):
        a0 = i * 2 * math.pi / count
        ctx.new_path()
        ctx.move_to(x, y)
        ctx.arc(x, y, 1200, a0, a0 + math.pi / count)
        ctx.close_path()
        set_colour(ctx, "#ffffff", 0.2)
        ctx.fill()
    for r, a in ((120, 0.25), (80, 0.35)):
        dot(ctx, x, y, r, colour, a)


def sun_disc(ctx, x, y, r, colour):
    for i in range(12):
        a = i * math.pi / 6
        poly(ctx, [(x + r * 1.15 * math.cos(a - 0.16), y + r * 1.15 * math.sin(a - 0.16)),
                   (x + r * 1.55 * math.cos(a), y + r * 1.55 * math.sin(a)),
                   (x + r * 1.15 * math.cos(a + 0.16), y + r * 1.15 * math.sin(a + 0.16))],
             colour, width=3)
    blob(ctx, x, y, r, r, colour, width=4)
    blob(ctx, x, y, r * 0.7, r * 0.7, shade(colour, 1.25), outline=False)


def moon(ctx, x, y, r):
    dot(ctx, x, y, r * 2.2, "#fff4c2", 0.12)
    blob(ctx, x, y, r, r, "#fff1b8", width=4)
    for dx, dy, cr in ((-12, -8, 8), (10, 10, 6), (14, -14, 4), (-6, 16, 5)):
        dot(ctx, x + dx, y + dy, cr, "#e6d48a")


def cloud(ctx, rng, x, y, w, dark=False):
    colour = "#c9d1f0" if dark else "#ffffff"
    part(ctx, colour, lambda c: cloud_path(c, x, y, w, w * 0.45, rng), width=3, light=1.0, dark=0.88, union=True)
    dot(ctx, x - w * 0.18, y + w * 0.06, w * 0.05, shade(colour, 0.93))


def bird(ctx, x, y, s):
    line(ctx, [(x - s, y - s * 0.3), (x - s * 0.4, y - s * 0.55), (x, y)], "#3b3b58", width=2.4, smooth=True)
    line(ctx, [(x, y), (x + s * 0.4, y - s * 0.55), (x + s, y - s * 0.3)], "#3b3b58", width=2.4, smooth=True)


def stars(ctx, rng, x0, y0, x1, y1, count):
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if rng.random() < 0.25:
            ctx.new_path()
            star_path(ctx, x, y, rng.uniform(5, 9), rng.uniform(2, 3.5))
            set_colour(ctx, rng.choice(["#fff6a8", "#ffffff", "#ffd1f0"]))
            ctx.fill()
        else:
            dot(ctx, x, y, rng.uniform(1.2, 2.8), "#ffffff", rng.uniform(0.6, 1.0))


# --- land ----------------------------------------------------------------------------------

def hill(ctx, rng, y, amplitude, colour, rows=True, waves=2.5, phase=None):
    """A rolling band from height y down to the bottom, with rows of darker dashes on it."""
    phase = rng.uniform(0, 6) if phase is None else phase
    pts = [(x, y - amplitude * math.sin(x / W * waves * math.pi + phase)) for x in range(-20, W + 41, 40)]

    def path(c):
        c.move_to(-20, H + 10)
        for p in pts:
            c.line_to(*p)
        c.line_to(W + 40, H + 10)
        c.close_path()

    def texture(c):
        if not rows:
            return
        for k in range(1, 14):
            for p in pts[::2]:
                px = p[0] + rng.uniform(-14, 14) + (k % 2) * 20
                py = p[1] + k * 16 + rng.uniform(-3, 3)
                line(c, [(px - 6, py), (px + 6, py - 2)], shade(colour, 0.82), width=3)
    part(ctx, colour, path, width=3, pattern=texture, light=1.1, dark=0.9)


def ground(ctx, rng, y, colour, flowers=True, tufts=True, stones=True, petal_colours=None):
    """Flat-ish ground from y to the bottom, covered with tufts, flowers and pebbles."""
    hill(ctx, rng, y, 8, colour, rows=False, waves=1.5)
    grass = shade(colour, 0.75)
    petals = petal_colours or ["#ff6f91", "#ffffff", "#ffd23f", "#a98bff", "#ff9a3c"]
    rows = int((H - y) / 18) + 1
    for r in range(rows):
        yy = y + 10 + r * 18
        for i in range(16):
            x = (i + rng.uniform(0, 1)) * W / 16
            roll = rng.random()
            if tufts and roll < 0.5:
                grass_tuft(ctx, x, yy + rng.uniform(0, 10), rng.uniform(10, 18), grass)
            elif flowers and roll < 0.72:
                flower(ctx, x, yy + rng.uniform(0, 10), rng.uniform(5, 9), rng.choice(petals), angle=rng.uniform(0, 1))
            elif stones and roll < 0.82:
                blob(ctx, x, yy + 6, rng.uniform(5, 9), rng.uniform(3, 5), rng.choice(["#c9c1b5", "#a7a09a", "#d8cbb5"]), width=2)


def fields(ctx, rng, y, colours):
    """A patchwork of striped fields far away, between y and y + 70."""
    x = -10
    while x < W:
        w = rng.uniform(90, 170)
        colour = rng.choice(colours)
        top = y + rng.uniform(-6, 6)
        poly(ctx, [(x, top), (x + w, top + rng.uniform(-8, 8)), (x + w + 20, y + 80), (x - 20, y + 80)], colour, width=2,
             pattern=lambda c, col=colour: [line(c, [(xx, y - 10), (xx + 30, y + 90)], shade(col, 0.85), width=3)
                                             for xx in range(int(x) - 40, int(x + w) + 40, 12)])
        x += w


def fence(ctx, y, colour="#f4e3c1", start=0, end=W, step=44):
    for x in range(start, end + step, step):
        part(ctx, colour, lambda c, x=x: (c.move_to(x - 8, y + 50), c.line_to(x - 8, y), c.line_to(x, y - 10),
                                           c.line_to(x + 8, y), c.line_to(x + 8, y + 50), c.close_path()), width=3)
    for dy in (10, 34):
        part(ctx, colour, lambda c, dy=dy: rounded_rect_path(c, start - 10, y + dy, end - start + 20, 9, 3), width=3)


# --- plants --------------------------------------------------------------------------------

def tree(ctx, rng, x, y, size, leaves="#4caf50", fruit=None):
    part(ctx, "#8d5a3b", lambda c: (c.move_to(x - size * 0.1, y), c.line_to(x - size * 0.06, y - size * 0.7),
                                    c.line_to(x + size * 0.06, y - size * 0.7), c.line_to(x + size * 0.1, y),
                                    c.close_path()), width=3)
    for dx, dy, r in ((0, -1.0, 0.42), (-0.3, -0.75, 0.32), (0.3, -0.78, 0.33), (0, -0.65, 0.3)):
        blob(ctx, x + dx * size, y + dy * size, r * size, r * size * 0.9, leaves, width=3)
    for _ in range(8):
        a, d = rng.uniform(0, 2 * math.pi), rng.uniform(0, 0.4) * size
        cx, cy = x + d * math.cos(a), y - 0.85 * size + d * math.sin(a) * 0.7
        if fruit:
            blob(ctx, cx, cy, size * 0.05, size * 0.05, fruit, width=2)
        else:
            dot(ctx, cx, cy, size * 0.05, shade(leaves, 1.3))


def pine(ctx, x, y, size, colour="#2e8b57", snow=False):
    part(ctx, "#7a4a2e", lambda c: rounded_rect_path(c, x - size * 0.06, y - size * 0.25, size * 0.12, size * 0.25, 2), width=2)
    for k in range(3):
        w, top = size * (0.42 - k * 0.1), y - size * (0.2 + k * 0.28)
        poly(ctx, [(x - w, top), (x, top - size * 0.42), (x + w, top)], colour, width=3)
        if snow:
            poly(ctx, [(x - w * 0.5, top - size * 0.2), (x, top - size * 0.42), (x + w * 0.5, top - size * 0.2),
                       (x + w * 0.2, top - size * 0.16), (x, top - size * 0.22), (x - w * 0.25, top - size * 0.15)],
                 "#ffffff", width=2)


def palm(ctx, x, y, size, lean=0.2):
    tip = (x + size * lean, y - size)
    for k in range(7):
        t0, t1 = k / 7, (k + 1) / 7
        p = lambda t: (x + (tip[0] - x) * t, y + (tip[1] - y) * t)
        (ax, ay), (bx, by) = p(t0), p(t1)
        part(ctx, "#b07a4a", lambda c, ax=ax, ay=ay, bx=bx, by=by: polygon_around(c, ax, ay, bx, by, size * 0.06),
             width=2)
    for i in range(6):
        a = -math.pi / 2 + (i - 2.5) * 0.55
        ex, ey = tip[0] + size * 0.55 * math.cos(a), tip[1] + size * 0.35 * math.sin(a) + size * 0.12
        poly(ctx, [tip, ((tip[0] + ex) / 2 + 10 * math.sin(a), (tip[1] + ey) / 2 - 18), (ex, ey),
                   ((tip[0] + ex) / 2, (tip[1] + ey) / 2 + 6)], "#3fae49", smooth=True, width=2)
    for dx in (-8, 8, 0):
        blob(ctx, tip[0] + dx, tip[1] + 10, 7, 7, "#7a5230", width=2)


def polygon_around(ctx, ax, ay, bx, by, r):
    ctx.move_to(ax - r, ay)
    ctx.line_to(bx - r * 0.85, by)
    ctx.line_to(bx + r * 0.85, by)
    ctx.line_to(ax + r, ay)
    ctx.close_path()


def fern(ctx, x, y, size, colour="#2f9e44", angle=0.0):
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(angle)
    line(ctx, [(0, 0), (size * 0.1, -size * 0.5), (0, -size)], shade(colour, 0.6), width=3, smooth=True)
    for k in range(1, 8):
        t = k / 8
        yy, w = -size * t, size * 0.35 * (1 - t * 0.7)
        for side in (-1, 1):
            blob(ctx, side * w * 0.55, yy, w * 0.55, size * 0.05, colour, angle=side * 0.35, width=2)
    ctx.restore()


def seaweed(ctx, rng, x, y, height, colour):
    pts = [(x + 10 * math.sin(k * 1.1 + x), y - k * height / 6) for k in range(7)]
    line(ctx, pts, shade(colour, 0.6), width=12, smooth=True)
    line(ctx, pts, colour, width=8, smooth=True)
    for p in pts[1:-1]:
        blob(ctx, p[0] + 9, p[1], 9, 4, colour, angle=-0.5, width=2)


def coral(ctx, rng, x, y, size, colour):
    def branch(bx, by, length, angle, depth):
        ex, ey = bx + length * math.cos(angle), by + length * math.sin(angle)
        line(ctx, [(bx, by), (ex, ey)], shade(colour, 0.6), width=depth * 3 + 5)
        line(ctx, [(bx, by), (ex, ey)], colour, width=depth * 3 + 1)
        if depth > 0:
            branch(ex, ey, length * 0.7, angle - rng.uniform(0.3, 0.6), depth - 1)
            branch(ex, ey, length * 0.7, angle + rng.uniform(0.3, 0.6), depth - 1)
        else:
            dot(ctx, ex, ey, 4, shade(colour, 1.3))
    branch(x, y, size * 0.4, -math.pi / 2, 3)


# --- water ---------------------------------------------------------------------------------

def water(ctx, rng, y, colour, bottom=H):
    part(ctx, colour, lambda c: c.rectangle(-5, y, W + 10, bottom - y + 5), outline=False, light=1.15, dark=0.8)
    rows = int((bottom - y) / 16)
    for r in range(rows):
        yy = y + 8 + r * 16
        for i in range(12):
            x = (i + rng.uniform(0, 1)) * W / 12
            w = rng.uniform(14, 30)
            line(ctx, [(x - w, yy), (x - w / 2, yy - 4), (x, yy), (x + w / 2, yy - 4), (x + w, yy)],
                 shade(colour, 1.35), width=2.5, smooth=True)


def lily_pad(ctx, x, y, r, bloom=False):
    part(ctx, "#4caf50", lambda c: (c.move_to(x, y), c.arc(x, y, r, 0.3, 2 * math.pi - 0.1), c.close_path()),
         width=2)
    if bloom:
        flower(ctx, x - r * 0.2, y - r * 0.3, r * 0.5, "#ff9ec7", centre="#ffe066", petals=7)

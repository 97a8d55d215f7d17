"""Themed backgrounds on land: each fills the whole 768x512 frame and returns a Stage, which
says where a subject stands (floor, in pixels from the top) and what to draw in front of it.

Every background takes (ctx, rng, mood); mood is a key of scenery.MOODS. The water, air and
space backgrounds are in waterworlds.py; BACKGROUNDS at the end of that file lists them all.
"""

import math
from collections import namedtuple

from paint import (blob, box, dot, flower, grass_tuft, line, part, pattern_dots, poly, set_colour,
                   shade, snowflake, sparkle)
from scenery import (fence, fern, fields, ground, H, hill, is_dark, palm, pine, sky, tree, W)

# floor: y of the line the subject stands on; front(ctx, rng, clear): detail drawn over the
# subject, where clear is the subject's box (x0, y0, x1, y1) that floating details keep out of.
Stage = namedtuple("Stage", "floor front")


def free_spot(rng, clear, x0, x1, y0, y1, tries=30):
    """A random point in the area that lies outside the box clear (the last try if none does)."""
    for _ in range(tries):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        if not (clear[0] < x < clear[2] and clear[1] < y < clear[3]):
            break
    return x, y


def front_meadow(ctx, rng, colour="#5cb85c", count=26):
    for i in range(count):
        x = (i + rng.uniform(0, 1)) * W / count
        y = H - rng.uniform(0, 22)
        if rng.random() < 0.6:
            grass_tuft(ctx, x, y, rng.uniform(18, 30), shade(colour, 0.7))
        else:
            flower(ctx, x, y - 6, rng.uniform(7, 11), rng.choice(["#ff6f91", "#ffd23f", "#ffffff", "#9c88ff"]))


def butterfly(ctx, x, y, s, colour):
    for side in (-1, 1):
        blob(ctx, x + side * s * 0.55, y - s * 0.3, s * 0.55, s * 0.45, colour, angle=side * 0.5, width=2)
        blob(ctx, x + side * s * 0.45, y + s * 0.35, s * 0.35, s * 0.3, shade(colour, 1.2), width=2)
        dot(ctx, x + side * s * 0.55, y - s * 0.3, s * 0.15, "#ffffff")
    blob(ctx, x, y, s * 0.12, s * 0.5, "#4a3b52", width=1.5)


def meadow(ctx, rng, mood):
    sky(ctx, rng, mood, 300)
    hill(ctx, rng, 250, 22, "#8fd16a" if not is_dark(mood) else "#3f6e4a")
    for i in range(5):
        tree(ctx, rng, rng.uniform(20, W - 20), rng.uniform(262, 290), rng.uniform(50, 80),
             leaves=rng.choice(["#4caf50", "#66bb6a", "#43a047"]))
    hill(ctx, rng, 320, 18, "#6cc24a" if not is_dark(mood) else "#2f5a3a")
    ground(ctx, rng, 360, "#7ccf4f" if not is_dark(mood) else "#3a6b41")

    def front(c, r, clear):
        front_meadow(c, r)
        for _ in range(3):
            butterfly(c, *free_spot(r, clear, 40, W - 40, 150, 330), r.uniform(10, 15),
                      r.choice(["#ff8fab", "#ffd166", "#74c0fc", "#b197fc"]))
        if is_dark(mood):
            for _ in range(25):
                dot(c, *free_spot(r, clear, 0, W, 200, H), 3, "#fff59d", 0.9)
    return Stage(430, front)


def farm(ctx, rng, mood):
    sky(ctx, rng, mood, 280)
    hill(ctx, rng, 235, 20, "#9bd36f")
    fields(ctx, rng, 250, ["#d9c36a", "#8fcf5f", "#b5d96b", "#e7b96a"])
    barn_far(ctx, rng.choice([80, 690]), 300)
    fence(ctx, 300, start=-10, end=W + 10)
    ground(ctx, rng, 350, "#82cc55")

    def front(c, r, clear):
        front_meadow(c, r)
        for _ in range(2):
            hay(c, r.choice([r.uniform(20, 120), r.uniform(650, 750)]), H - 30, 26)
    return Stage(440, front)


def barn_far(ctx, x, y):
    box(ctx, x - 45, y - 60, 90, 60, 2, "#d64541", width=3,
        pattern=lambda c: [line(c, [(xx, y - 60), (xx, y)], "#b33a36", width=2) for xx in range(int(x) - 40, int(x) + 45, 10)])
    poly(ctx, [(x - 55, y - 58), (x, y - 95), (x + 55, y - 58)], "#8d3b2f", width=3)
    box(ctx, x - 15, y - 35, 30, 35, 2, "#ffffff", width=2)
    line(ctx, [(x - 15, y - 35), (x + 15, y)], "#b33a36", width=3)
    line(ctx, [(x + 15, y - 35), (x - 15, y)], "#b33a36", width=3)


def hay(ctx, x, y, r):
    blob(ctx, x, y, r, r * 0.8, "#f2c14e", width=3,
         pattern=lambda c: [line(c, [(x - r, y + k), (x + r, y + k - 4)], "#d9a53a", width=2) for k in range(-20, 24, 6)])


def garden(ctx, rng, mood):
    sky(ctx, rng, mood, 220, clouds=5)
    hill(ctx, rng, 200, 14, "#9ad66f")
    for i in range(14):
        x = i * 58 + rng.uniform(-10, 10)
        h = rng.uniform(120, 260)
        line(ctx, [(x, H), (x + rng.uniform(-15, 15), H - h * 0.5), (x + rng.uniform(-20, 20), H - h)], "#3f9b3c",
             width=6, smooth=True)
        blob(ctx, x + 14, H - h * 0.45, 22, 9, "#58b84b", angle=-0.5, width=2)
        flower(ctx, x, H - h, rng.uniform(22, 34), rng.choice(["#ff6f91", "#ffd23f", "#ff9a3c", "#b197fc", "#ffffff"]),
               petals=rng.choice([5, 6, 8]), angle=rng.uniform(0, 1))
    ground(ctx, rng, 420, "#6fc24c", stones=False)

    def front(c, r, clear):
        front_meadow(c, r, count=20)
        for _ in range(8):
            dot(c, *free_spot(r, clear, 0, W, 60, 420), r.uniform(2, 4), "#fffbe0", 0.8)
    return Stage(400, front)


def mushroom(ctx, x, y, s, cap="#e63946"):
    box(ctx, x - s * 0.25, y - s * 0.7, s * 0.5, s * 0.7, s * 0.15, "#fff3e0", width=2)
    part(ctx, cap, lambda c: (c.move_to(x - s * 0.75, y - s * 0.6), c.curve_to(x - s * 0.7, y - s * 1.4, x + s * 0.7,
                                                                             y - s * 1.4, x + s * 0.75, y - s * 0.6),
                              c.close_path()), width=2.5)
    for dx, dy, r in ((-0.35, -0.85, 0.12), (0.1, -1.05, 0.14), (0.4, -0.78, 0.1)):
        dot(ctx, x + dx * s, y + dy * s, r * s, "#ffffff")


def forest(ctx, rng, mood):
    sky(ctx, rng, mood, 260, clouds=5)
    for layer, colour in ((0, "#7bbf7a"), (1, "#4f9d5b")):
        for i in range(9):
            pine(ctx, i * 95 + rng.uniform(-20, 20) + layer * 45, 290 + layer * 40, rng.uniform(120, 170), colour)
    ground(ctx, rng, 350, "#79b94e")
    for _ in range(5):
        mushroom(ctx, rng.uniform(20, W - 20), rng.uniform(380, 480), rng.uniform(14, 24),
                 rng.choice(["#e63946", "#f08a24", "#c77dff"]))

    def front(c, r, clear):
        for x in (r.uniform(0, 60), r.uniform(W - 60, W)):
            fern(c, x, H + 10, r.uniform(110, 150), angle=r.uniform(-0.4, 0.4))
        front_meadow(c, r, "#4f9d5b", 18)
    return Stage(440, front)


def jungle(ctx, rng, mood):
    sky(ctx, rng, mood, 230, clouds=4, birds=0)
    for i in range(8):
        tree(ctx, rng, i * 105 + rng.uniform(-20, 20), 300, rng.uniform(150, 210),
             leaves=rng.choice(["#2e9e4f", "#3fb55a", "#1f8a44"]), fruit=rng.choice([None, "#ff7b39", "#ffd23f"]))
    for i in range(7):
        x = i * 120 + rng.uniform(0, 60)
        line(ctx, [(x, -5), (x + 15, 80), (x - 10, 160)], "#3b7d2f", width=5, smooth=True)
        for k in range(5):
            blob(ctx, x + 8 - k * 2, 20 + k * 30, 11, 6, "#58b84b", angle=0.6, width=2)
    ground(ctx, rng, 340, "#5fae3e", petal_colours=["#ff5e78", "#ffb703", "#ff8fab"])

    def front(c, r, clear):
        for x in (r.uniform(-20, 40), r.uniform(W - 40, W + 20), r.uniform(300, 460)):
            fern(c, x, H + 20, r.uniform(110, 160), "#2b9348", angle=r.uniform(-0.5, 0.5))
        front_meadow(c, r, "#3f9b3c", 16)
    return Stage(440, front)


def savanna(ctx, rng, mood):
    sky(ctx, rng, mood, 290, clouds=4)
    hill(ctx, rng, 260, 10, "#e3c16f")
    for x in (rng.uniform(60, 200), rng.uniform(560, 720)):
        acacia(ctx, rng, x, 300, rng.uniform(80, 110))
    hill(ctx, rng, 320, 12, "#d9b45a")
    ground(ctx, rng, 360, "#cfae52", flowers=False, petal_colours=None)

    def front(c, r, clear):
        for i in range(30):
            grass_tuft(c, (i + r.uniform(0, 1)) * W / 30, H - r.uniform(0, 20), r.uniform(22, 36), "#b08d3a")
    return Stage(440, front)


def acacia(ctx, rng, x, y, s):
    line(ctx, [(x, y), (x - s * 0.1, y - s * 0.6), (x - s * 0.4, y - s * 0.9)], "#6d4c33", width=s * 0.12, smooth=True)
    line(ctx, [(x - s * 0.08, y - s * 0.55), (x + s * 0.35, y - s * 0.9)], "#6d4c33", width=s * 0.08)
    blob(ctx, x - s * 0.05, y - s * 0.95, s * 0.75, s * 0.18, "#6a9a3a", width=3,
         pattern=pattern_dots("#557f2c", rng, s * 0.15, s * 0.04))


def snow(ctx, rng, mood):
    sky(ctx, rng, "morning" if mood == "day" else mood, 280, clouds=5, birds=0)
    hill(ctx, rng, 250, 30, "#e8f1fb", rows=False)
    for i in range(8):
        pine(ctx, i * 100 + rng.uniform(-25, 25), 300 + rng.uniform(-10, 10), rng.uniform(110, 150), "#2f7d5b", snow=True)
    hill(ctx, rng, 330, 16, "#f4f8ff", rows=False)
    snowfield(ctx, rng, 330)

    def front(c, r, clear):
        for _ in range(70):
            snowflake(c, *free_spot(r, clear, 0, W, 0, H), r.uniform(3, 7))
    return Stage(440, front)


def snowfield(ctx, rng, y):
    for _ in range(260):
        x, yy = rng.uniform(0, W), rng.uniform(y + 10, H)
        line(ctx, [(x - 12, yy), (x, yy - 3), (x + 12, yy)], "#bcd4ef", width=3, smooth=True)
    for _ in range(12):
        blob(ctx, rng.uniform(0, W), rng.uniform(y + 30, H), rng.uniform(10, 18), rng.uniform(5, 8), "#dde9f7", width=2)


def dinoland(ctx, rng, mood):
    sky(ctx, rng, "sunset" if mood == "day" else mood, 300, clouds=4, birds=0)
    vx = rng.choice([160, 600])
    volcano(ctx, rng, vx, 300)
    hill(ctx, rng, 290, 18, "#a6c96a")
    for x in (rng.uniform(0, 120), rng.uniform(640, 760), rng.uniform(300, 460)):
        palm(ctx, x, 330, rng.uniform(120, 160), lean=rng.uniform(-0.3, 0.3))
    ground(ctx, rng, 360, "#9cbf5a", flowers=False)
    for _ in range(6):
        blob(ctx, rng.uniform(0, W), rng.uniform(380, 500), rng.uniform(14, 26), rng.uniform(9, 14), "#a89a8a", width=3)

    def front(c, r, clear):
        for x in (r.uniform(-10, 60), r.uniform(W - 60, W + 10)):
            fern(c, x, H + 10, r.uniform(120, 160), "#4c9a2a", angle=r.uniform(-0.4, 0.4))
        front_meadow(c, r, "#7aa33f", 14)
    return Stage(445, front)


def volcano(ctx, rng, x, y):
    poly(ctx, [(x - 170, y), (x - 40, y - 170), (x + 40, y - 170), (x + 170, y)], "#8a6a55", width=3,
         pattern=lambda c: [line(c, [(x + k, y - 170), (x + k * 2.2, y)], "#77594a", width=3) for k in range(-40, 50, 16)])
    poly(ctx, [(x - 40, y - 170), (x - 20, y - 120), (x, y - 150), (x + 18, y - 110), (x + 40, y - 170)], "#ff6b2c",
         width=3)
    for k in range(5):
        blob(ctx, x + rng.uniform(-25, 25) + k * 8, y - 200 - k * 28, 22 + k * 5, 16 + k * 3, "#b8aeb4", width=2)


def fairy(ctx, rng, mood):
    sky(ctx, rng, "pastel" if mood == "day" else mood, 300, clouds=5, birds=0)
    rainbow(ctx, rng.choice([200, 560]), 330, 250)
    castle_far(ctx, rng.choice([110, 660]), 300)
    hill(ctx, rng, 300, 20, "#a8e6a1")
    ground(ctx, rng, 360, "#8fdc7a", petal_colours=["#ff8fc7", "#ffffff", "#c3a6ff", "#ffd166"])
    for _ in range(4):
        mushroom(ctx, rng.uniform(20, W - 20), rng.uniform(400, 490), rng.uniform(14, 22), rng.choice(["#ff6fa5", "#c77dff"]))

    def front(c, r, clear):
        front_meadow(c, r, "#6fcf6f", 18)
        for _ in range(30):
            sparkle(c, *free_spot(r, clear, 0, W, 0, H), r.uniform(4, 9), r.choice(["#fff7b0", "#ffffff", "#ffd6f5"]))
    return Stage(440, front)


def rainbow(ctx, x, y, r):
    for i, colour in enumerate(["#ff5a5f", "#ff9f1c", "#ffe066", "#6bd66b", "#4dabf7", "#9775fa"]):
        ctx.new_path()
        ctx.arc(x, y, r - i * 14, math.pi, 2 * math.pi)
        set_colour(ctx, colour, 0.85)
        ctx.set_line_width(14)
        ctx.stroke()


def castle_far(ctx, x, y):
    box(ctx, x - 50, y - 80, 100, 80, 2, "#d9c8f0", width=3)
    for dx in (-50, 35):
        box(ctx, x + dx, y - 120, 15, 120, 2, "#cbb7ea", width=3)
        poly(ctx, [(x + dx - 5, y - 120), (x + dx + 7.5, y - 150), (x + dx + 20, y - 120)], "#ff8fc7", width=3)
    box(ctx, x - 12, y - 40, 24, 40, 12, "#8e6fc1", width=2)


def town(ctx, rng, mood):
    sky(ctx, rng, mood, 260, clouds=5)
    x = -20
    while x < W:
        w = rng.uniform(70, 110)
        house(ctx, rng, x, 340, w, rng.uniform(120, 190),
              rng.choice(["#ffb4a2", "#ffd97d", "#a0d2eb", "#c5e1a5", "#f4a7c3", "#ffcc80"]))
        x += w + rng.uniform(6, 14)
    box(ctx, -10, 335, W + 20, 30, 0, "#cfcfcf", width=3,
        pattern=lambda c: [line(c, [(xx, 335), (xx, 365)], "#b0b0b0", width=2) for xx in range(0, W, 40)])
    road(ctx, 365)

    def front(c, r, clear):
        for x in range(0, W + 1, 128):
            tree_small(c, x + r.uniform(-20, 20), 338)
    return Stage(470, front)


def tree_small(ctx, x, y):
    box(ctx, x - 4, y - 30, 8, 30, 2, "#8d5a3b", width=2)
    blob(ctx, x, y - 40, 18, 18, "#5cb85c", width=2)


def house(ctx, rng, x, y, w, h, colour):
    box(ctx, x, y - h, w, h, 3, colour, width=3)
    poly(ctx, [(x - 6, y - h + 2), (x + w / 2, y - h - w * 0.45), (x + w + 6, y - h + 2)], shade(colour, 0.7), width=3)
    for row in range(int((h - 50) / 40) + 1):
        for col in range(2):
            wx, wy = x + 12 + col * (w - 40) / 1.0 * 0.9, y - h + 16 + row * 40
            box(ctx, wx, wy, 22, 24, 3, "#fff8d6" if rng.random() < 0.6 else "#9fd8ff", width=2)
            line(ctx, [(wx + 11, wy), (wx + 11, wy + 24)], shade(colour, 0.5), width=2)
    box(ctx, x + w / 2 - 10, y - 34, 20, 34, 6, shade(colour, 0.55), width=2)


def road(ctx, y):
    box(ctx, -10, y, W + 20, H - y + 10, 0, "#5f6673", width=3)
    for x in range(-20, W, 90):
        box(ctx, x, y + (H - y) * 0.5 - 5, 50, 10, 4, "#ffffff", outline=False)
    for x in range(0, W, 30):
        dot(ctx, x + 7, y + 12, 2, "#767d8a")
        dot(ctx, x + 20, H - 12, 2, "#767d8a")


def railway(ctx, rng, mood):
    sky(ctx, rng, mood, 290)
    hill(ctx, rng, 250, 25, "#98d46f")
    for _ in range(5):
        tree(ctx, rng, rng.uniform(0, W), rng.uniform(270, 300), rng.uniform(50, 70))
    ground(ctx, rng, 330, "#84cc58")
    box(ctx, -10, 408, W + 20, 40, 0, "#b8a89a", width=2,
        pattern=pattern_dots("#8f8175", rng, 9, 2.2))
    for x in range(-10, W + 20, 28):
        box(ctx, x, 412, 14, 34, 2, "#7a5230", width=2)
    for y in (418, 436):
        box(ctx, -10, y, W + 20, 5, 1, "#6c7a89", width=1.5)

    def front(c, r, clear):
        front_meadow(c, r, count=22)
    return Stage(426, front)


def building_site(ctx, rng, mood):
    sky(ctx, rng, mood, 280)
    for i in range(4):
        x = i * 200 + rng.uniform(0, 60)
        box(ctx, x, 150, 90, 180, 2, "#d9d2c5", width=3,
            pattern=lambda c, x=x: [box(c, x + 10 + (k % 3) * 26, 165 + (k // 3) * 30, 18, 18, 2, "#8fc3e8", width=2)
                                    for k in range(15)])
    crane(ctx, rng.choice([120, 640]), 330)
    ground(ctx, rng, 330, "#c9a26b", flowers=False, tufts=False)
    for _ in range(40):
        blob(ctx, rng.uniform(0, W), rng.uniform(340, H), rng.uniform(4, 8), rng.uniform(3, 5), "#a98455", width=1.5)
    for x in (rng.uniform(20, 140), rng.uniform(600, 740)):
        cone(ctx, x, rng.uniform(440, 490))

    def front(c, r, clear):
        for x in (r.uniform(20, 200), r.uniform(560, 740)):
            cone(c, x, H - 12)
    return Stage(445, front)


def crane(ctx, x, y):
    for k in range(8):
        yy = y - k * 30
        line(ctx, [(x - 10, yy), (x + 10, yy - 30)], "#f2b705", width=4)
        line(ctx, [(x + 10, yy), (x - 10, yy - 30)], "#f2b705", width=4)
    box(ctx, x - 12, y - 250, 24, 250, 2, "#f2b705", width=3, pattern=None, outline=True, light=1.0, dark=1.0)
    box(ctx, x - 120, y - 262, 240, 14, 2, "#f2b705", width=3)
    line(ctx, [(x + 100, y - 250), (x + 100, y - 160)], "#555555", width=2)
    box(ctx, x + 88, y - 160, 24, 18, 2, "#8d6e63", width=2)


def cone(ctx, x, y):
    poly(ctx, [(x - 14, y), (x - 4, y - 38), (x + 4, y - 38), (x + 14, y)], "#ff7f11", width=2.5)
    box(ctx, x - 10, y - 22, 20, 7, 2, "#ffffff", outline=False)
    box(ctx, x - 20, y - 4, 40, 8, 2, "#ff7f11", width=2)

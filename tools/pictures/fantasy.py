"""Fairy-tale subjects: castle, dragon, unicorn, gingerbread house, pumpkin carriage and treasure
chest. Same conventions as farm.py.
"""

import math

from farm import legs
from paint import (blob, box, cheeks, dot, ellipse_path, eye, eyes, heart_path, line, part,
                   pattern_dots, pattern_scales, pattern_stripes, poly, shade, smile, sparkle,
                   star_path, wheel)


def castle(ctx, rng, look):
    wall, roof = [("#e5dbff", "#e64980"), ("#ffe8cc", "#1c7ed6"), ("#d3f9d8", "#7048e8")][look % 3]
    bricks = pattern_bricks(shade(wall, 0.85))
    for k in range(7):
        box(ctx, -200 + k * 60, -280, 36, 40, 3, wall)
    box(ctx, -200, -250, 400, 250, 4, wall, pattern=bricks)
    for x in (-230, 150):
        box(ctx, x, -360, 80, 360, 4, wall, pattern=bricks)
        poly(ctx, [(x - 15, -360), (x + 40, -470), (x + 95, -360)], roof, width=5, pattern=pattern_scales(shade(roof, 0.75), 20))
        flag(ctx, x + 40, -470, roof)
        window(ctx, x + 25, -300, 30, 44)
    box(ctx, -60, -420, 120, 170, 4, wall, pattern=bricks)
    poly(ctx, [(-80, -420), (0, -540), (80, -420)], roof, width=5, pattern=pattern_scales(shade(roof, 0.75), 20))
    flag(ctx, 0, -540, roof)
    window(ctx, -18, -380, 36, 54)
    part(ctx, "#8d5a3b", lambda c: (c.move_to(-60, 0), c.line_to(-60, -110), c.curve_to(-60, -170, 60, -170, 60, -110),
                                    c.line_to(60, 0), c.close_path()),
         pattern=lambda c: [line(c, [(x, -170), (x, 0)], "#6d4c33", width=4) for x in (-30, 0, 30)])
    for side in (-1, 1):
        window(ctx, side * 130 - 20, -200, 40, 56)
    for _ in range(8):
        part(ctx, "#ff8fab", lambda c: heart_path(c, rng.uniform(-220, 220), rng.uniform(-30, -5), 9), width=2)


def pattern_bricks(colour):
    def draw(ctx):
        x0, y0, x1, y1 = ctx.clip_extents()
        y, row = y0, 0
        while y < y1:
            line(ctx, [(x0, y), (x1, y)], colour, width=2.5)
            x = x0 + (20 if row % 2 else 0)
            while x < x1:
                line(ctx, [(x, y), (x, y + 22)], colour, width=2.5)
                x += 40
            y += 22
            row += 1
    return draw


def window(ctx, x, y, w, h):
    part(ctx, "#ffe066", lambda c: (c.move_to(x, y + h), c.line_to(x, y + w / 2), c.arc(x + w / 2, y + w / 2, w / 2, math.pi, 0),
                                    c.line_to(x + w, y + h), c.close_path()), width=4)
    line(ctx, [(x + w / 2, y), (x + w / 2, y + h)], "#c9a227", width=3)


def flag(ctx, x, y, colour):
    line(ctx, [(x, y), (x, y - 50)], "#495057", width=4)
    poly(ctx, [(x, y - 50), (x + 44, y - 40), (x, y - 28)], shade(colour, 1.3), width=3)


def dragon(ctx, rng, look):
    skin, belly = [("#51cf66", "#ffe066"), ("#ff8787", "#ffe8cc"), ("#9775fa", "#ffd8a8")][look % 3]
    for x in (-50, 90):
        box(ctx, x - 28, -110, 56, 110, 24, skin)
        for k in (-14, 0, 14):
            dot(ctx, x + k - 6, -6, 7, "#ffffff")
    part(ctx, skin, lambda c: (c.move_to(140, -120), c.curve_to(240, -110, 280, -40, 340, -60),
                               c.line_to(330, -90), c.curve_to(280, -80, 240, -170, 140, -180), c.close_path()))
    poly(ctx, [(330, -100), (370, -90), (345, -50)], belly, width=4)
    part(ctx, shade(skin, 0.85), lambda c: (c.move_to(0, -230), c.line_to(100, -380), c.line_to(140, -300), c.line_to(200, -340),
                                            c.line_to(180, -240), c.line_to(230, -240), c.line_to(100, -190), c.close_path()),
         pattern=lambda c: [line(c, [(100, -190), (x, -360)], shade(skin, 0.6), width=4) for x in (100, 150, 200)])
    blob(ctx, 40, -160, 130, 95, skin, pattern=pattern_scales(shade(skin, 0.8), 28))
    blob(ctx, 0, -140, 70, 70, belly, pattern=lambda c: [line(c, [(-70, y), (70, y)], shade(belly, 0.8), width=4)
                                                       for y in range(-200, -70, 18)])
    for k in range(6):
        poly(ctx, [(60 + k * 30, -250 + k * 8), (75 + k * 30, -285 + k * 8), (90 + k * 30, -245 + k * 8)], belly, width=3)
    x, y = -110, -290
    for side in (-1, 1):
        poly(ctx, [(x + side * 30, y - 50), (x + side * 45, y - 100), (x + side * 55, y - 40)], belly, width=4)
    blob(ctx, x, y, 75, 66, skin)
    blob(ctx, x - 50, y + 20, 50, 36, skin)
    dot(ctx, x - 80, y + 10, 6, shade(skin, 0.5))
    eyes(ctx, x, y - 16, 14, 48)
    smile(ctx, x - 40, y + 36, 20)
    cheeks(ctx, x, y + 14, 60, 11)
    for k in range(6):
        blob(ctx, x - 130 - k * 18, y + 30 - k * 12, 10 + k * 3, 8 + k * 2, ["#ffd43b", "#ff922b", "#ff6b6b"][k % 3], width=2)


def unicorn(ctx, rng, look):
    body, mane = [("#ffffff", ["#ff8fab", "#b197fc", "#74c0fc"]), ("#fff0f6", ["#ffd43b", "#ff922b", "#f783ac"]),
                  ("#f3f0ff", ["#63e6be", "#74c0fc", "#b197fc"])][look % 3]
    legs(ctx, [-80, -40, 60, 100], -130, 130, 28, body, "#ffd43b")
    for k, colour in enumerate(mane):
        line(ctx, [(135, -200 + k * 10), (180, -160 + k * 10), (170 + k * 10, -80 + k * 10)], colour, width=18, smooth=True)
    blob(ctx, 20, -180, 140, 70, body, pattern=lambda c: [part(c, "#ffc9de", lambda cc: star_path(cc, rng.uniform(-100, 140),
                                                                                                   rng.uniform(-230, -130), 12, 5),
                                                             width=2) for _ in range(5)])
    part(ctx, body, lambda c: (c.move_to(-100, -210), c.line_to(-160, -300), c.line_to(-110, -320), c.line_to(-50, -200),
                               c.close_path()))
    x, y = -165, -300
    blob(ctx, x, y, 44, 50, body, angle=0.4)
    blob(ctx, x - 32, y + 38, 34, 26, "#ffe3ec", angle=0.4)
    dot(ctx, x - 44, y + 40, 5, "#e599f7")
    poly(ctx, [(x - 10, y - 44), (x - 30, y - 130), (x + 14, y - 48)], "#ffd43b", width=4,
         pattern=pattern_stripes("#fab005", 14, 4, 0.9))
    for side in (-1, 1):
        poly(ctx, [(x + side * 16 + 10, y - 40), (x + side * 26 + 10, y - 80), (x + side * 34 + 10, y - 36)], body, width=4)
    for k in range(7):
        blob(ctx, -115 + k * 14, -300 + k * 18, 16, 24, mane[k % 3], angle=0.6)
    eye(ctx, x + 6, y - 8, 12)
    smile(ctx, x - 34, y + 56, 12)


def gingerbread_house(ctx, rng, look):
    wall, roof = [("#c8743a", "#ffffff"), ("#b5651d", "#ffc9de"), ("#d08c4a", "#c5f6fa")][look % 3]
    box(ctx, -190, -260, 380, 260, 8, wall, pattern=pattern_dots(shade(wall, 0.8), rng, 30, 4))
    part(ctx, roof, lambda c: (c.move_to(-230, -250), c.line_to(0, -430), c.line_to(230, -250), c.close_path()),
         pattern=pattern_scales(shade(roof, 0.8), 30, 0.9))
    for k in range(9):
        blob(ctx, -200 + k * 50, -250, 26, 20, roof)
    for k in range(12):
        dot(ctx, rng.uniform(-160, 160), rng.uniform(-330, -270), 9, ["#ff6b6b", "#51cf66", "#ffd43b", "#4dabf7"][k % 4])
    for side in (-1, 1):
        box(ctx, side * 120 - 40, -210, 80, 70, 10, "#fff3bf", pattern=lambda c: line(c, [(-400, -175), (400, -175)], wall, width=4))
        candy(ctx, side * 170, -30)
    part(ctx, "#ff8787", lambda c: (c.move_to(-50, 0), c.line_to(-50, -110), c.curve_to(-50, -160, 50, -160, 50, -110),
                                    c.line_to(50, 0), c.close_path()), pattern=pattern_stripes("#ffffff", 28, 10, 0.8))
    dot(ctx, 30, -60, 8, "#ffd43b")
    for k in range(8):
        blob(ctx, -180 + k * 52, -4, 22, 18, ["#ff6b6b", "#ffffff", "#51cf66"][k % 3])


def candy(ctx, x, y):
    line(ctx, [(x, y), (x, y - 130), (x - 30, y - 150)], "#ffffff", width=18, smooth=True)
    for k in range(6):
        line(ctx, [(x - 9, y - 10 - k * 22), (x + 9, y - 20 - k * 22)], "#e03131", width=6)


def carriage(ctx, rng, look):
    pumpkin = ["#ff922b", "#f783ac", "#b197fc"][look % 3]
    for x in (-140, 140):
        wheel(ctx, x, -70, 70, hub="#ffd43b", tyre="#c9a227")
        for k in range(8):
            a = k * math.pi / 4
            line(ctx, [(x, -70), (x + 60 * math.cos(a), -70 + 60 * math.sin(a))], "#c9a227", width=5)
    line(ctx, [(-140, -70), (140, -70)], "#c9a227", width=10)
    part(ctx, pumpkin, lambda c: [ellipse_path(c, dx, -240, 90, 150) for dx in (-110, -40, 40, 110)], union=True,
         pattern=lambda c: [line(c, [(dx, -390), (dx * 1.1, -90)], shade(pumpkin, 0.75), width=5) for dx in (-150, -75, 0, 75, 150)])
    part(ctx, "#ffe066", lambda c: (c.move_to(-60, -200), c.line_to(-60, -260), c.curve_to(-60, -320, 60, -320, 60, -260),
                                    c.line_to(60, -200), c.close_path()), width=5)
    line(ctx, [(0, -320), (0, -200)], "#c9a227", width=4)
    line(ctx, [(-60, -250), (60, -250)], "#c9a227", width=4)
    part(ctx, "#ffd43b", lambda c: crown(c, 0, -390), width=4)
    for _ in range(10):
        sparkle(ctx, rng.uniform(-200, 200), rng.uniform(-420, -80), rng.uniform(7, 12))


def crown(ctx, x, y):
    ctx.move_to(x - 50, y)
    ctx.line_to(x - 60, y - 60)
    ctx.line_to(x - 28, y - 30)
    ctx.line_to(x, y - 70)
    ctx.line_to(x + 28, y - 30)
    ctx.line_to(x + 60, y - 60)
    ctx.line_to(x + 50, y)
    ctx.close_path()


def treasure(ctx, rng, look):
    wood = ["#a0522d", "#8d5a3b", "#b07a4a"][look % 3]
    for _ in range(18):
        blob(ctx, rng.uniform(-200, 200), rng.uniform(-25, -5), 18, 8, "#ffd43b", width=3)
    box(ctx, -170, -200, 340, 190, 14, wood, pattern=lambda c: [line(c, [(-170, y), (170, y)], shade(wood, 0.75), width=4)
                                                               for y in range(-190, -10, 30)])
    part(ctx, wood, lambda c: (c.move_to(-170, -200), c.curve_to(-170, -330, 170, -330, 170, -200), c.close_path()))
    for x in (-120, 120):
        box(ctx, x - 14, -300, 28, 290, 4, "#ffd43b")
    box(ctx, -30, -230, 60, 70, 10, "#ffd43b")
    dot(ctx, 0, -205, 10, "#5c3d2e")
    for k in range(7):
        part(ctx, ["#ff6b6b", "#4dabf7", "#51cf66", "#cc5de8"][k % 4],
             lambda c, k=k: star_path(c, -140 + k * 46, -320 - (k % 2) * 30, 22, 12, 6), width=3)
    for _ in range(6):
        sparkle(ctx, rng.uniform(-200, 200), rng.uniform(-420, -300), rng.uniform(8, 14))

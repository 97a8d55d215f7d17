"""Space and fairy-tale subjects: rocket, astronaut, flying saucer, moon rover, castle, dragon,
unicorn, gingerbread house, pumpkin carriage and treasure chest. Same conventions as farm.py.
"""

import math

from farm import legs
from paint import (blob, box, cheeks, dot, ellipse_path, eye, eyes, heart_path, line, part,
                   pattern_dots, pattern_scales, pattern_stripes, poly, rounded_rect_path, shade,
                   smile, sparkle, star_path, wheel)


def rocket(ctx, rng, look):
    body, trim = [("#f1f3f5", "#e03131"), ("#ffd43b", "#7048e8"), ("#a5d8ff", "#f76707")][look % 3]
    for k, (colour, w, h) in enumerate((("#ff6b6b", 60, 120), ("#ffa94d", 44, 90), ("#ffe066", 26, 60))):
        part(ctx, colour, lambda c, w=w, h=h: (c.move_to(-w, -60), c.curve_to(-w, -20, -w * 0.3, -60 + h * 0.6, 0, -60 + h),
                                               c.curve_to(w * 0.3, -60 + h * 0.6, w, -20, w, -60), c.close_path()), width=3)
    for side in (-1, 1):
        poly(ctx, [(side * 60, -200), (side * 130, -100), (side * 120, -50), (side * 60, -90)], trim, width=5)
    part(ctx, body, lambda c: (c.move_to(-70, -70), c.curve_to(-90, -250, -40, -380, 0, -430),
                               c.curve_to(40, -380, 90, -250, 70, -70), c.close_path()),
         pattern=pattern_dots(shade(body, 0.88), rng, 36, 5))
    part(ctx, trim, lambda c: (c.move_to(-38, -370), c.curve_to(-20, -410, 20, -410, 38, -370), c.close_path()))
    box(ctx, -75, -120, 150, 26, 8, trim)
    blob(ctx, 0, -260, 46, 46, "#adb5bd")
    blob(ctx, 0, -260, 34, 34, "#74c0fc")
    blob(ctx, 0, -255, 20, 22, "#ffffff", width=3)
    eyes(ctx, 0, -260, 5, 16)
    smile(ctx, 0, -246, 8, width=2.5)
    for k in range(3):
        dot(ctx, -40 + k * 40, -170, 8, trim)
    line(ctx, [(0, -430), (0, -460)], "#868e96", width=6)
    dot(ctx, 0, -464, 8, "#ff6b6b")


def astronaut(ctx, rng, look):
    suit, trim = [("#f8f9fa", "#1c7ed6"), ("#fff4e6", "#f76707"), ("#f1f3f5", "#e64980")][look % 3]
    box(ctx, 70, -290, 70, 150, 20, "#ced4da")
    for side in (-1, 1):
        box(ctx, side * 45 - 30, -130, 60, 130, 24, suit)
        box(ctx, side * 45 - 34, -40, 68, 42, 14, trim)
        line(ctx, [(side * 80, -270), (side * 150, -220), (side * 170, -300)], shade(suit, 0.5), width=52, smooth=True)
        line(ctx, [(side * 80, -270), (side * 150, -220), (side * 170, -300)], suit, width=44, smooth=True)
        blob(ctx, side * 172, -310, 30, 30, trim)
    box(ctx, -95, -300, 190, 190, 50, suit, pattern=pattern_dots(shade(suit, 0.9), rng, 30, 4))
    box(ctx, -50, -250, 100, 70, 12, "#dee2e6")
    for k, colour in enumerate(("#ff6b6b", "#ffd43b", "#51cf66")):
        dot(ctx, -25 + k * 25, -230, 9, colour)
    box(ctx, -40, -205, 80, 12, 5, trim, outline=False)
    blob(ctx, 0, -390, 110, 100, suit)
    blob(ctx, 0, -390, 84, 74, "#364fc7", pattern=lambda c: [dot(c, rng.uniform(-80, 80), rng.uniform(-460, -320),
                                                                   rng.uniform(1.5, 3), "#ffffff") for _ in range(12)])
    blob(ctx, 0, -380, 54, 52, "#f3d2b0", width=4)
    eyes(ctx, 0, -392, 11, 38)
    smile(ctx, 0, -360, 20)
    cheeks(ctx, 0, -370, 70, 9)
    blob(ctx, -40, -425, 22, 12, "#ffffff", angle=-0.6, outline=False, alpha=0.6)
    part(ctx, "#ffd43b", lambda c: star_path(c, 150, -460, 28, 12), width=3)


def ufo(ctx, rng, look):
    hull, dome = [("#adb5bd", "#8ce99a"), ("#b197fc", "#ffe066"), ("#ffa94d", "#74c0fc")][look % 3]
    poly(ctx, [(-90, -60), (90, -60), (170, 80), (-170, 80)], "#fff3bf", outline=False, alpha=0.45)
    blob(ctx, 0, -230, 120, 110, dome, alpha=0.95)
    x, y = 0, -240
    blob(ctx, x, y, 55, 60, "#69db7c")
    for side in (-1, 1):
        line(ctx, [(x + side * 20, y - 50), (x + side * 40, y - 90)], "#2f9e44", width=6)
        dot(ctx, x + side * 40, y - 94, 12, "#ffd43b")
    eye(ctx, x, y - 14, 22)
    smile(ctx, x, y + 26, 22)
    blob(ctx, -60, -280, 30, 16, "#ffffff", angle=-0.6, outline=False, alpha=0.5)
    blob(ctx, 0, -140, 260, 70, hull, pattern=pattern_stripes(shade(hull, 0.85), 30, 6, 0.0))
    for k in range(7):
        a = math.pi * (0.1 + 0.8 * k / 6)
        blob(ctx, 230 * math.cos(a), -125 + 40 * math.sin(a) * 0.6, 14, 12, ["#ff6b6b", "#ffd43b", "#4dabf7"][k % 3], width=3)
    box(ctx, -100, -85, 200, 30, 14, shade(hull, 0.8))


def rover(ctx, rng, look):
    body = ["#ffd43b", "#ff922b", "#f1f3f5"][look % 3]
    for x in (-150, 0, 150):
        wheel(ctx, x, -50, 50, hub="#ced4da")
    line(ctx, [(-150, -50), (0, -110), (150, -50)], "#495057", width=12)
    box(ctx, -200, -220, 400, 110, 20, body, pattern=pattern_dots(shade(body, 0.85), rng, 30, 5))
    box(ctx, -180, -200, 150, 70, 10, "#1c7ed6", pattern=pattern_stripes("#74c0fc", 22, 5, 0.0))
    line(ctx, [(100, -220), (100, -320)], "#495057", width=10)
    part(ctx, "#dee2e6", lambda c: (c.move_to(40, -320), c.curve_to(60, -380, 140, -380, 160, -320), c.close_path()))
    box(ctx, 50, -310, 110, 70, 22, "#ced4da")
    eyes(ctx, 105, -278, 16, 50)
    smile(ctx, 105, -252, 14)
    line(ctx, [(-100, -220), (-160, -330)], "#868e96", width=5)
    dot(ctx, -160, -334, 10, "#ff6b6b")


def castle(ctx, rng, look):
    wall, roof = [("#e5dbff", "#e64980"), ("#ffe8cc", "#1c7ed6"), ("#d3f9d8", "#7048e8")][look % 3]
    bricks = pattern_bricks(shade(wall, 0.85))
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
    for k in range(7):
        box(ctx, -200 + k * 60, -275, 36, 30, 3, wall)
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

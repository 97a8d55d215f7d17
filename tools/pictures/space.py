"""Space subjects: rocket, astronaut, flying saucer, moon rover, alien and satellite. Same
conventions as farm.py.
"""

import math

from paint import (blob, box, cheeks, dot, eye, eyes, line, part, pattern_dots, pattern_stripes,
                   poly, set_colour, shade, smile, star_path, wheel)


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


def alien(ctx, rng, look):
    skin, suit = [("#8ce99a", "#7048e8"), ("#63e6be", "#f76707"), ("#b197fc", "#1c7ed6")][look % 3]
    for side in (-1, 1):
        box(ctx, side * 40 - 22, -110, 44, 110, 20, skin)
        blob(ctx, side * 46, -8, 36, 16, suit)
        line(ctx, [(side * 70, -200), (side * 130, -170), (side * 150, -220)], shade(skin, 0.5), width=30, smooth=True)
        line(ctx, [(side * 70, -200), (side * 130, -170), (side * 150, -220)], skin, width=22, smooth=True)
        for k in (-1, 0, 1):
            blob(ctx, side * 150 + k * 14, -236, 8, 14, skin, width=3)
    box(ctx, -80, -240, 160, 150, 50, suit, pattern=pattern_stripes(shade(suit, 1.3), 30, 8, 0.0))
    part(ctx, "#ffd43b", lambda c: star_path(c, 0, -170, 30, 13), width=4)
    x, y = 0, -340
    for side in (-1, 1):
        line(ctx, [(x + side * 40, y - 70), (x + side * 70, y - 140)], shade(skin, 0.5), width=7)
        blob(ctx, x + side * 70, y - 146, 16, 16, "#ffd43b")
    blob(ctx, x, y, 110, 95, skin, pattern=pattern_dots(shade(skin, 1.2), rng, 30, 6))
    for dx, r in ((-48, 20), (0, 26), (48, 20)):
        eye(ctx, x + dx, y - 20, r)
    smile(ctx, x, y + 40, 40)
    cheeks(ctx, x, y + 26, 150, 14)


def satellite(ctx, rng, look):
    body, panel = [("#ffd43b", "#1c7ed6"), ("#dee2e6", "#7048e8"), ("#ff922b", "#0ca678")][look % 3]
    for side in (-1, 1):
        line(ctx, [(side * 70, -200), (side * 110, -200)], "#868e96", width=10)
        box(ctx, side * 110 - (150 if side < 0 else 0), -260, 150, 120, 8, panel,
            pattern=lambda c: [line(c, [(x, -270), (x, -130)], shade(panel, 1.4), width=3) for x in range(-260, 261, 30)])
    box(ctx, -75, -290, 150, 180, 24, body, pattern=pattern_dots(shade(body, 0.85), rng, 26, 4))
    part(ctx, "#dee2e6", lambda c: (c.move_to(-60, -290), c.curve_to(-40, -360, 40, -360, 60, -290), c.close_path()))
    line(ctx, [(0, -340), (0, -400)], "#868e96", width=6)
    dot(ctx, 0, -404, 10, "#ff6b6b")
    eyes(ctx, 0, -225, 17, 64)
    smile(ctx, 0, -172, 30)
    cheeks(ctx, 0, -186, 110, 12)
    for k in range(3):
        ctx.new_path()
        ctx.arc(0, -404, 24 + k * 16, -2.4, -0.74)
        set_colour(ctx, "#fff3bf")
        ctx.set_line_width(5)
        ctx.stroke()

"""Wild and polar animals: lion, tiger, elephant, giraffe, monkey, zebra, parrot, crocodile,
hippo, penguin, polar bear, reindeer, and the snowman. Same conventions as farm.py.
"""

import math

from farm import legs, tail
from paint import (blob, box, cheeks, dot, ellipse_path, eye, eyes, line, part, pattern_dots,
                   pattern_fur, pattern_scales, pattern_spots, pattern_stripes, poly, shade, smile)


def lion(ctx, rng, look):
    fur, mane = [("#f2b84b", "#c8621b"), ("#f7c873", "#a0522d"), ("#e9a93b", "#8b4513")][look % 3]
    legs(ctx, [-70, -30, 60, 100], -110, 110, 34, fur)
    tail(ctx, 130, -160, fur, tuft=mane)
    blob(ctx, 20, -160, 130, 70, fur, pattern=pattern_fur(shade(fur, 0.8), rng, 22, 14))
    x, y = -110, -230

    def mane_path(c):
        for i in range(16):
            a = i * 2 * math.pi / 16
            ellipse_path(c, x + 85 * math.cos(a), y + 85 * math.sin(a), 34, 30, a)
        ellipse_path(c, x, y, 90, 90)
    part(ctx, mane, mane_path, union=True, pattern=pattern_fur(shade(mane, 0.7), rng, 16, 16, 0.7))
    for side in (-1, 1):
        blob(ctx, x + side * 50, y - 55, 20, 20, fur)
    blob(ctx, x, y, 66, 62, fur)
    blob(ctx, x, y + 26, 36, 24, shade(fur, 1.4))
    poly(ctx, [(x - 12, y + 10), (x + 12, y + 10), (x, y + 24)], "#6d3b2a", width=3)
    eyes(ctx, x, y - 16, 13, 48)
    smile(ctx, x - 8, y + 38, 12)
    smile(ctx, x + 8, y + 38, 12)


def tiger(ctx, rng, look):
    fur = ["#ff922b", "#ffa94d", "#f76707"][look % 3]
    legs(ctx, [-70, -30, 60, 100], -110, 110, 34, fur)
    line(ctx, [(140, -170), (190, -200), (200, -260)], "#2b2b2b", width=22, smooth=True)
    line(ctx, [(140, -170), (190, -200), (200, -260)], fur, width=15, smooth=True)
    blob(ctx, 20, -160, 135, 70, fur, pattern=pattern_stripes("#2b2b2b", 34, 11, 0.2, wave=8))
    blob(ctx, 10, -120, 80, 26, "#fff4e6", outline=False)
    x, y = -120, -220
    for side in (-1, 1):
        blob(ctx, x + side * 56, y - 50, 24, 24, fur)
        dot(ctx, x + side * 56, y - 50, 12, "#2b2b2b")
    blob(ctx, x, y, 75, 66, fur, pattern=pattern_stripes("#2b2b2b", 28, 7, 1.57, wave=3))
    blob(ctx, x, y + 26, 44, 28, "#fff4e6")
    poly(ctx, [(x - 12, y + 10), (x + 12, y + 10), (x, y + 24)], "#e64980", width=3)
    for side in (-1, 1):
        blob(ctx, x + side * 28, y - 16, 19, 16, "#fff4e6", outline=False)
    eyes(ctx, x, y - 16, 13, 56)
    smile(ctx, x, y + 40, 16)


def elephant(ctx, rng, look):
    skin = ["#a5b4c8", "#b8a9c9", "#9fb3c8"][look % 3]
    legs(ctx, [-80, -30, 60, 110], -130, 130, 50, skin, shade(skin, 1.3))
    tail(ctx, 160, -190, skin)
    blob(ctx, 20, -200, 160, 110, skin, pattern=pattern_dots(shade(skin, 0.9), rng, 40, 7))
    box(ctx, -20, -320, 120, 60, 20, "#e64980", width=4, pattern=pattern_dots("#ffd43b", rng, 22, 5))
    x, y = -150, -240
    blob(ctx, x + 55, y - 5, 65, 85, skin, angle=0.2)
    blob(ctx, x + 55, y - 5, 45, 62, "#f3b6c7", angle=0.2, outline=False)
    blob(ctx, x, y, 75, 70, skin)
    part(ctx, skin, lambda c: (c.move_to(x - 50, y + 20), c.curve_to(x - 80, y + 100, x - 110, y + 140, x - 145, y + 120),
                               c.line_to(x - 150, y + 95), c.curve_to(x - 120, y + 105, x - 80, y + 80, x - 10, y + 30),
                               c.close_path()))
    for k in range(4):
        line(ctx, [(x - 60 - k * 20, y + 60 + k * 16), (x - 45 - k * 20, y + 75 + k * 14)], shade(skin, 0.7), width=3)
    poly(ctx, [(x - 10, y + 40), (x + 40, y + 70), (x + 10, y + 45)], "#fff9db", width=3)
    eye(ctx, x - 10, y - 18, 14)
    cheeks(ctx, x + 10, y + 12, 10, 12)
    for k in range(3):
        dot(ctx, x - 150 + k * 5, y + 90 - k * 40, 8, "#ffffff", 0.8)


def giraffe(ctx, rng, look):
    skin, spot = [("#ffd166", "#c8621b"), ("#ffe29a", "#b5651d"), ("#f7c873", "#8b5a2b")][look % 3]
    legs(ctx, [-60, -25, 60, 95], -130, 130, 24, skin, "#5c3d2e")
    tail(ctx, 115, -190, skin, tuft="#5c3d2e")
    blob(ctx, 20, -180, 110, 60, skin, pattern=pattern_spots(spot, rng, 12, 16, 24))
    part(ctx, skin, lambda c: (c.move_to(-70, -210), c.line_to(-150, -400), c.line_to(-100, -410), c.line_to(-10, -200),
                               c.close_path()), pattern=pattern_spots(spot, rng, 10, 10, 15))
    for k in range(7):
        blob(ctx, -65 - k * 11, -240 - k * 24, 8, 14, "#8b5a2b", angle=0.4)
    x, y = -140, -420
    for side in (-1, 1):
        line(ctx, [(x + side * 14, y - 30), (x + side * 18, y - 62)], shade(skin, 0.6), width=8)
        dot(ctx, x + side * 18, y - 66, 9, "#8b5a2b")
        blob(ctx, x + side * 40, y - 20, 18, 8, skin, angle=side * 0.4)
    blob(ctx, x, y, 44, 40, skin)
    blob(ctx, x - 18, y + 24, 32, 22, shade(skin, 1.3))
    dot(ctx, x - 30, y + 22, 4, "#5c3d2e")
    eyes(ctx, x + 4, y - 10, 10, 34)
    smile(ctx, x - 20, y + 36, 12)


def monkey(ctx, rng, look):
    fur = ["#8d5a3b", "#a0522d", "#6d4c41"][look % 3]
    face_colour = "#f3d2b0"
    line(ctx, [(70, -60), (160, -80), (170, -180), (120, -200)], shade(fur, 0.5), width=20, smooth=True)
    line(ctx, [(70, -60), (160, -80), (170, -180), (120, -200)], fur, width=13, smooth=True)
    blob(ctx, 0, -110, 85, 95, fur, pattern=pattern_fur(shade(fur, 0.75), rng, 20, 12))
    blob(ctx, 0, -95, 52, 62, face_colour)
    for side in (-1, 1):
        blob(ctx, side * 50, -16, 36, 20, fur)
        line(ctx, [(side * 70, -150), (side * 130, -200), (side * 120, -280)], shade(fur, 0.5), width=32, smooth=True)
        line(ctx, [(side * 70, -150), (side * 130, -200), (side * 120, -280)], fur, width=24, smooth=True)
    x, y = 0, -270
    for side in (-1, 1):
        blob(ctx, x + side * 84, y, 28, 30, fur)
        blob(ctx, x + side * 84, y, 16, 18, face_colour, outline=False)
    blob(ctx, x, y, 80, 74, fur)
    part(ctx, face_colour, lambda c: [ellipse_path(c, x - 26, y - 14, 30, 32), ellipse_path(c, x + 26, y - 14, 30, 32),
                                      ellipse_path(c, x, y + 28, 54, 36)], union=True)
    eyes(ctx, x, y - 14, 13, 50)
    dot(ctx, x - 7, y + 14, 4, "#5c3d2e")
    dot(ctx, x + 7, y + 14, 4, "#5c3d2e")
    smile(ctx, x, y + 44, 28)
    banana(ctx, -120, -280)


def banana(ctx, x, y):
    part(ctx, "#ffe066", lambda c: (c.move_to(x - 20, y - 40), c.curve_to(x - 50, y + 20, x + 10, y + 60, x + 50, y + 40),
                                    c.curve_to(x + 10, y + 40, x - 20, y + 10, x - 8, y - 40), c.close_path()), width=4)
    box(ctx, x - 22, y - 52, 14, 14, 3, "#8d6e3b", width=2)


def zebra(ctx, rng, look):
    mane = ["#2b2b2b", "#343a40", "#212529"][look % 3]
    legs(ctx, [-80, -40, 60, 100], -130, 130, 26, "#ffffff", "#2b2b2b")
    tail(ctx, 135, -200, "#ffffff", tuft=mane)
    blob(ctx, 20, -180, 135, 68, "#ffffff", pattern=pattern_stripes(mane, 36, 13, 0.15, wave=9))
    part(ctx, "#ffffff", lambda c: (c.move_to(-100, -210), c.line_to(-160, -300), c.line_to(-110, -320), c.line_to(-50, -200),
                                    c.close_path()), pattern=pattern_stripes(mane, 26, 9, 1.1))
    x, y = -165, -300
    blob(ctx, x, y, 44, 50, "#ffffff", angle=0.4, pattern=pattern_stripes(mane, 22, 7, 1.4))
    blob(ctx, x - 32, y + 38, 32, 26, "#495057", angle=0.4)
    for side in (-1, 1):
        poly(ctx, [(x + side * 16, y - 40), (x + side * 26, y - 80), (x + side * 34, y - 36)], "#ffffff", width=4)
    for k in range(6):
        blob(ctx, -115 + k * 14, -300 + k * 18, 12, 22, mane, angle=0.6)
    eye(ctx, x + 6, y - 8, 12)
    dot(ctx, x - 44, y + 40, 5, "#ced4da")


def parrot(ctx, rng, look):
    body, wing = [("#e03131", "#1c7ed6"), ("#37b24d", "#fab005"), ("#1c7ed6", "#ffd43b")][look % 3]
    box(ctx, -200, -40, 400, 26, 12, "#8d5a3b", width=4)
    for k in range(3):
        poly(ctx, [(20 + k * 20, -120), (60 + k * 30, 30 + k * 20), (80 + k * 20, -110)],
             [wing, "#fab005", "#e03131"][k], width=4)
    blob(ctx, 0, -170, 80, 130, body, pattern=pattern_scales(shade(body, 0.75), 22))
    blob(ctx, 40, -150, 50, 100, wing, angle=-0.25, pattern=pattern_stripes(shade(wing, 0.7), 20, 6, 0.3))
    x, y = -20, -300
    blob(ctx, x, y, 66, 62, body)
    blob(ctx, x - 20, y - 6, 30, 34, "#ffffff", outline=False)
    part(ctx, "#343a40", lambda c: (c.move_to(x - 50, y - 16), c.curve_to(x - 110, y - 20, x - 110, y + 50, x - 70, y + 60),
                                    c.curve_to(x - 76, y + 30, x - 60, y + 16, x - 44, y + 20), c.close_path()))
    eye(ctx, x - 16, y - 8, 14)
    for k in (-20, 20):
        line(ctx, [(k, -42), (k, -20)], "#6d6875", width=8)


def crocodile(ctx, rng, look):
    skin = ["#2f9e44", "#5c940d", "#37b24d"][look % 3]
    legs(ctx, [-110, -50, 70, 130], -70, 70, 30, skin)
    part(ctx, skin, lambda c: (c.move_to(150, -120), c.curve_to(260, -120, 300, -60, 340, -20),
                               c.curve_to(280, -50, 220, -60, 150, -60), c.close_path()), pattern=pattern_scales(shade(skin, 0.7), 18))
    blob(ctx, 20, -110, 160, 60, skin, pattern=pattern_scales(shade(skin, 0.7), 24))
    for k in range(9):
        poly(ctx, [(-110 + k * 30, -160), (-98 + k * 30, -185), (-86 + k * 30, -160)], shade(skin, 0.8), width=3)
    x, y = -170, -130
    part(ctx, skin, lambda c: (c.move_to(x + 40, y - 40), c.line_to(x - 170, y - 20), c.curve_to(x - 185, y - 10, x - 185, y + 10,
                                                                                         x - 170, y + 14),
                               c.line_to(x + 40, y + 40), c.close_path()))
    for k in range(7):
        poly(ctx, [(x - 150 + k * 24, y + 14), (x - 140 + k * 24, y + 28), (x - 130 + k * 24, y + 14)], "#ffffff", width=2)
    line(ctx, [(x - 170, y + 12), (x + 20, y + 14)], shade(skin, 0.5), width=4)
    for side in (-1, 1):
        blob(ctx, x + 10 + side * 28, y - 50, 24, 24, skin)
        eye(ctx, x + 10 + side * 28, y - 54, 15)
    dot(ctx, x - 165, y - 12, 5, shade(skin, 0.4))


def hippo(ctx, rng, look):
    skin = ["#9d8ec7", "#b197fc", "#a5a0c8"][look % 3]
    legs(ctx, [-90, -40, 60, 110], -90, 90, 50, skin)
    blob(ctx, 20, -160, 160, 100, skin, pattern=pattern_dots(shade(skin, 1.2), rng, 50, 8))
    x, y = -140, -220
    for side in (-1, 1):
        blob(ctx, x + side * 44, y - 70, 18, 16, skin)
    blob(ctx, x, y, 70, 66, skin)
    blob(ctx, x - 10, y + 50, 85, 55, shade(skin, 1.15))
    for side in (-1, 1):
        dot(ctx, x - 10 + side * 26, y + 36, 9, shade(skin, 0.5))
        box(ctx, x - 10 + side * 30 - 7, y + 80, 14, 18, 3, "#ffffff", width=2)
    eyes(ctx, x, y - 26, 13, 50)
    smile(ctx, x - 10, y + 86, 40)
    cheeks(ctx, x - 10, y + 58, 130, 12)


def penguin(ctx, rng, look):
    scarf = ["#e03131", "#1c7ed6", "#f08c00"][look % 3]
    for side in (-1, 1):
        blob(ctx, side * 40, -10, 40, 16, "#ff922b")
        blob(ctx, side * 100, -150, 32, 80, "#2b2f3a", angle=side * -0.35)
    blob(ctx, 0, -150, 100, 145, "#2b2f3a")
    blob(ctx, 0, -130, 72, 115, "#ffffff", pattern=pattern_dots("#e9ecef", rng, 30, 6))
    x, y = 0, -300
    blob(ctx, x, y, 80, 70, "#2b2f3a")
    part(ctx, "#ffffff", lambda c: [ellipse_path(c, x - 28, y + 2, 32, 40), ellipse_path(c, x + 28, y + 2, 32, 40)], union=True)
    eyes(ctx, x, y - 4, 13, 52)
    poly(ctx, [(x - 16, y + 24), (x + 16, y + 24), (x, y + 46)], "#ff922b", width=3)
    cheeks(ctx, x, y + 26, 90, 11)
    box(ctx, -80, -232, 160, 24, 12, scarf, width=4, pattern=pattern_stripes("#ffffff", 26, 8, 0.6))
    box(ctx, 30, -220, 28, 70, 10, scarf, width=4, pattern=pattern_stripes("#ffffff", 26, 8, 0.0))
    part(ctx, scarf, lambda c: (c.move_to(x - 60, y - 40), c.curve_to(x - 60, y - 110, x + 60, y - 110, x + 60, y - 40),
                                c.close_path()), pattern=pattern_stripes("#ffffff", 24, 8, 1.57))
    blob(ctx, x, y - 98, 18, 18, "#ffffff")


def polar_bear(ctx, rng, look):
    fur = ["#f8f9fa", "#fff9ef", "#f1f3f5"][look % 3]
    legs(ctx, [-80, -35, 60, 105], -100, 100, 46, fur)
    blob(ctx, 20, -160, 150, 90, fur, pattern=pattern_fur("#d0d8e8", rng, 20, 14, 0.8))
    x, y = -150, -200
    for side in (-1, 1):
        blob(ctx, x + side * 48, y - 50, 20, 20, fur)
        dot(ctx, x + side * 48, y - 50, 10, "#d0d8e8")
    blob(ctx, x, y, 70, 60, fur, pattern=pattern_fur("#d0d8e8", rng, 20, 12, 0.8))
    blob(ctx, x - 30, y + 24, 40, 28, fur)
    dot(ctx, x - 60, y + 18, 11, "#2b2b2b")
    eyes(ctx, x + 4, y - 14, 12, 48)
    smile(ctx, x - 36, y + 40, 16)
    fish_snack(ctx, x - 80, y + 90)


def fish_snack(ctx, x, y):
    poly(ctx, [(x + 30, y), (x + 54, y - 16), (x + 54, y + 16)], "#ff8787", width=3)
    blob(ctx, x, y, 36, 18, "#ffa8a8", width=3)
    dot(ctx, x - 18, y - 4, 4, "#2b2b2b")


def reindeer(ctx, rng, look):
    fur = ["#a0522d", "#8d6e63", "#b07a4a"][look % 3]
    legs(ctx, [-80, -40, 60, 100], -130, 130, 26, fur, "#3b2a20")
    blob(ctx, 20, -180, 135, 66, fur, pattern=pattern_dots(shade(fur, 1.3), rng, 34, 6))
    blob(ctx, 160, -200, 20, 16, "#fff4e6")
    part(ctx, fur, lambda c: (c.move_to(-100, -210), c.line_to(-150, -290), c.line_to(-100, -310), c.line_to(-50, -200),
                              c.close_path()))
    x, y = -150, -300
    for side in (-1, 1):
        pts = [(x + side * 18, y - 40), (x + side * 40, y - 110), (x + side * 80, y - 150)]
        line(ctx, pts, "#7a5230", width=12, smooth=True)
        for k in (0.4, 0.7):
            bx, by = x + side * (18 + 50 * k), y - 40 - 90 * k
            line(ctx, [(bx, by), (bx + side * 40, by - 10)], "#7a5230", width=10)
    blob(ctx, x, y, 46, 44, fur)
    blob(ctx, x - 30, y + 30, 28, 22, shade(fur, 1.3), angle=0.4)
    blob(ctx, x - 52, y + 30, 15, 15, "#e03131")
    eyes(ctx, x, y - 10, 11, 36)
    for k in range(5):
        blob(ctx, -120 + k * 10, -230 + k * 12, 12, 12, "#ffd43b", width=3)


def snowman(ctx, rng, look):
    hat, scarf = [("#343a40", "#e03131"), ("#5f3dc4", "#37b24d"), ("#c92a2a", "#1c7ed6")][look % 3]
    blob(ctx, 0, -100, 120, 100, "#ffffff", pattern=pattern_dots("#dbe4ff", rng, 30, 6))
    blob(ctx, 0, -245, 85, 75, "#ffffff", pattern=pattern_dots("#dbe4ff", rng, 30, 5))
    for k in range(3):
        blob(ctx, 0, -180 + k * 45, 10, 10, "#343a40")
    for side in (-1, 1):
        line(ctx, [(side * 80, -240), (side * 140, -290), (side * 170, -320)], "#7a5230", width=8)
        line(ctx, [(side * 140, -290), (side * 165, -280)], "#7a5230", width=6)
    x, y = 0, -370
    blob(ctx, x, y, 70, 62, "#ffffff")
    eyes(ctx, x, y - 14, 11, 44)
    poly(ctx, [(x - 6, y + 4), (x - 70, y + 20), (x - 4, y + 20)], "#ff922b", width=3)
    for k in range(5):
        dot(ctx, x - 26 + k * 13, y + 34 + abs(k - 2) * -3, 4.5, "#343a40")
    box(ctx, -80, -318, 160, 24, 12, scarf, width=4, pattern=pattern_stripes("#ffffff", 24, 8, 0.6))
    box(ctx, 30, -306, 28, 80, 10, scarf, width=4)
    box(ctx, x - 80, y - 60, 160, 16, 6, hat, width=4)
    box(ctx, x - 50, y - 140, 100, 86, 6, hat, width=4)
    box(ctx, x - 50, y - 80, 100, 14, 0, "#ff6b6b", width=3)

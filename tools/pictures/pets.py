"""Pets, woodland animals and garden creatures: cat, dog, rabbit, owl, bear, frog, fox, hedgehog,
butterfly, ladybird, snail, bee. Same conventions as farm.py (base on y = 0, facing left,
(ctx, rng, look)).
"""

import math

from farm import legs
from paint import (blob, box, cheeks, dot, ellipse_path, eye, eyes, line, part, pattern_dots,
                   pattern_fur, pattern_stripes, poly, set_colour, shade, smile, star_path)


def whiskers(ctx, x, y, span):
    for side in (-1, 1):
        for k in (-1, 0, 1):
            line(ctx, [(x + side * 14, y + k * 6), (x + side * span, y + k * 12 - 4)], "#5a4a42", width=2.5)


def cat(ctx, rng, look):
    fur, stripe = [("#ffa94d", "#e8590c"), ("#adb5bd", "#495057"), ("#fff4e6", "#ffa94d")][look % 3]
    line(ctx, [(110, -60), (180, -120), (160, -220), (190, -250)], shade(fur, 0.6), width=30, smooth=True)
    line(ctx, [(110, -60), (180, -120), (160, -220), (190, -250)], fur, width=22, smooth=True)
    blob(ctx, 30, -110, 110, 100, fur, pattern=pattern_stripes(stripe, 36, 10, 0.3, wave=6))
    blob(ctx, 0, -90, 50, 70, shade(fur, 1.4))
    for x in (-40, 40):
        blob(ctx, x, -16, 30, 18, fur)
        for k in (-10, 0, 10):
            line(ctx, [(x + k, -8), (x + k, -2)], shade(fur, 0.5), width=2)
    x, y = -30, -250
    for side in (-1, 1):
        poly(ctx, [(x + side * 30, y - 50), (x + side * 72, y - 110), (x + side * 80, y - 30)], fur, width=5)
        poly(ctx, [(x + side * 40, y - 52), (x + side * 68, y - 92), (x + side * 70, y - 44)], "#ffc9d6", outline=False)
    blob(ctx, x, y, 95, 78, fur, pattern=pattern_stripes(stripe, 30, 8, 1.57, wave=3))
    blob(ctx, x, y + 30, 40, 28, shade(fur, 1.4), outline=False)
    eyes(ctx, x, y - 10, 18, 80)
    poly(ctx, [(x - 9, y + 16), (x + 9, y + 16), (x, y + 26)], "#ff8fa3", width=2)
    smile(ctx, x - 9, y + 36, 12)
    smile(ctx, x + 9, y + 36, 12)
    whiskers(ctx, x, y + 24, 95)
    box(ctx, x - 55, y + 70, 110, 16, 8, "#e03131", width=3)
    blob(ctx, x, y + 92, 12, 12, "#ffd43b", width=3)


def dog(ctx, rng, look):
    fur, ear = [("#e0b07b", "#8b5a2b"), ("#ffffff", "#343a40"), ("#c08552", "#5c3d2e")][look % 3]
    legs(ctx, [-80, -40, 60, 100], -100, 100, 30, fur, shade(fur, 0.85))
    line(ctx, [(130, -160), (170, -200), (180, -250)], shade(fur, 0.55), width=22, smooth=True)
    line(ctx, [(130, -160), (170, -200), (180, -250)], fur, width=15, smooth=True)
    blob(ctx, 20, -150, 130, 70, fur, pattern=pattern_dots(ear, rng, 70, 18, jitter=0.5))
    x, y = -125, -230
    blob(ctx, x, y, 70, 64, fur)
    for side in (-1, 1):
        blob(ctx, x + side * 70, y + 10, 24, 52, ear, angle=side * -0.3)
    blob(ctx, x - 4, y + 34, 40, 28, shade(fur, 1.3))
    blob(ctx, x - 4, y + 16, 16, 11, "#2b2b2b")
    eyes(ctx, x, y - 18, 14, 52)
    part(ctx, "#ff6b81", lambda c: (c.move_to(x - 12, y + 50), c.line_to(x + 8, y + 50), c.curve_to(x + 10, y + 80, x - 14, y + 80,
                                                                                            x - 12, y + 50), c.close_path()), width=3)
    smile(ctx, x - 4, y + 50, 24)
    box(ctx, x - 40, y + 56, 80, 14, 7, "#4dabf7", width=3)
    part(ctx, "#ffd43b", lambda c: star_path(c, x, y + 80, 12, 6), width=2)


def rabbit(ctx, rng, look):
    fur = ["#ffffff", "#d9c2a7", "#ced4da"][look % 3]
    blob(ctx, 90, -80, 34, 30, "#ffffff")
    blob(ctx, 10, -100, 100, 95, fur, pattern=pattern_fur(shade(fur, 0.85), rng, 20, 12, 0.6))
    blob(ctx, -50, -20, 44, 22, fur)
    blob(ctx, 50, -20, 44, 22, fur)
    x, y = -20, -240
    for side in (-1, 1):
        blob(ctx, x + side * 35, y - 110, 24, 80, fur, angle=side * 0.15)
        blob(ctx, x + side * 35, y - 106, 12, 60, "#ffc9d6", angle=side * 0.15, outline=False)
    blob(ctx, x, y, 74, 68, fur)
    eyes(ctx, x, y - 8, 15, 56)
    blob(ctx, x, y + 22, 10, 7, "#ff8fa3", width=2)
    box(ctx, x - 10, y + 34, 9, 14, 2, "#ffffff", width=2)
    box(ctx, x + 1, y + 34, 9, 14, 2, "#ffffff", width=2)
    cheeks(ctx, x, y + 20, 90, 12)
    whiskers(ctx, x, y + 22, 80)
    carrot(ctx, -120, -60)


def carrot(ctx, x, y):
    for a in (-0.4, 0, 0.4):
        blob(ctx, x + 40 * math.sin(a), y - 60, 9, 22, "#51cf66", angle=a, width=3)
    poly(ctx, [(x - 18, y - 40), (x + 18, y - 40), (x + 2, y + 40)], "#ff922b", width=4,
         pattern=lambda c: [line(c, [(x - 12, y - 20 + k), (x + 2, y - 18 + k)], "#d9480f", width=3) for k in (0, 20, 40)])


def owl(ctx, rng, look):
    body = ["#a47148", "#8d7b68", "#c08552"][look % 3]
    box(ctx, -190, -40, 380, 30, 14, "#7a5230", width=4,
        pattern=lambda c: [line(c, [(x, -30), (x + 40, -28)], "#5c3d2e", width=3) for x in range(-180, 180, 50)])
    blob(ctx, 0, -160, 110, 130, body, pattern=pattern_fur(shade(body, 0.7), rng, 18, 12, 0.5))
    blob(ctx, 0, -120, 70, 80, shade(body, 1.45), pattern=v_feathers(shade(body, 0.9)))
    for side in (-1, 1):
        blob(ctx, side * 100, -150, 35, 85, shade(body, 0.8), angle=side * 0.15)
        poly(ctx, [(side * 40, -260), (side * 85, -320), (side * 95, -250)], body, width=4)
        blob(ctx, side * 42, -230, 40, 40, "#fff4e0")
        eye(ctx, side * 42, -230, 26, (side * -0.1, 0.1))
    poly(ctx, [(-14, -210), (14, -210), (0, -180)], "#ffa94d", width=3)
    for x in (-30, 30):
        for k in (-12, 0, 12):
            line(ctx, [(x + k, -40), (x + k * 1.2, -28)], "#f59f00", width=7)


def v_feathers(colour):
    def draw(ctx):
        x0, y0, x1, y1 = ctx.clip_extents()
        y = y0 + 10
        row = 0
        while y < y1:
            x = x0 + (12 if row % 2 else 0)
            while x < x1:
                line(ctx, [(x - 8, y - 6), (x, y), (x + 8, y - 6)], colour, width=3)
                x += 24
            y += 16
            row += 1
    return draw


def bear(ctx, rng, look):
    fur = ["#a0522d", "#c68642", "#6d4c41"][look % 3]
    blob(ctx, 0, -130, 120, 120, fur, pattern=pattern_fur(shade(fur, 0.75), rng, 20, 14, 0.6))
    blob(ctx, 0, -110, 70, 80, shade(fur, 1.35))
    for side in (-1, 1):
        blob(ctx, side * 70, -20, 50, 30, fur)
        blob(ctx, side * 70, -22, 26, 16, shade(fur, 1.35), outline=False)
        blob(ctx, side * 110, -150, 32, 60, fur, angle=side * -0.5)
    x, y = 0, -290
    for side in (-1, 1):
        blob(ctx, x + side * 70, y - 60, 32, 32, fur)
        blob(ctx, x + side * 70, y - 60, 17, 17, shade(fur, 1.35), outline=False)
    blob(ctx, x, y, 95, 85, fur)
    blob(ctx, x, y + 35, 44, 32, shade(fur, 1.4))
    blob(ctx, x, y + 22, 16, 11, "#2b2b2b")
    eyes(ctx, x, y - 15, 15, 60)
    smile(ctx, x, y + 50, 18)
    honey_pot(ctx, -150, 0)


def honey_pot(ctx, x, y):
    blob(ctx, x, y - 45, 50, 48, "#e9a23b", width=4,
         pattern=lambda c: [line(c, [(x - 50, y - 60 + k), (x + 50, y - 60 + k)], "#d08a22", width=3) for k in (0, 14)])
    box(ctx, x - 40, y - 100, 80, 16, 6, "#f2c14e", width=3)
    part(ctx, "#ffd43b", lambda c: (c.move_to(x - 30, y - 90), c.curve_to(x - 30, y - 60, x - 10, y - 70, x - 14, y - 50),
                                    c.curve_to(x - 8, y - 70, x + 20, y - 60, x + 30, y - 90), c.close_path()), width=2)


def frog(ctx, rng, look):
    skin = ["#51cf66", "#94d82d", "#38d9a9"][look % 3]
    for side in (-1, 1):
        blob(ctx, side * 120, -50, 70, 45, skin, angle=side * -0.3)
        for k in (-1, 0, 1):
            blob(ctx, side * (150 + k * 22), -6, 14, 9, skin, width=3)
    blob(ctx, 0, -110, 130, 100, skin, pattern=pattern_dots(shade(skin, 0.8), rng, 46, 9, jitter=0.5))
    blob(ctx, 0, -80, 80, 60, shade(skin, 1.4))
    for side in (-1, 1):
        blob(ctx, side * 60, -215, 44, 44, skin)
        eye(ctx, side * 60, -220, 28)
    smile(ctx, 0, -140, 80)
    cheeks(ctx, 0, -150, 170, 15)
    part(ctx, "#ffd43b", lambda c: crown_path(c, 0, -262, 36), width=3)


def crown_path(ctx, x, y, w):
    ctx.move_to(x - w, y)
    ctx.line_to(x - w, y - w * 0.9)
    for k, px in enumerate((-0.5, 0, 0.5, 1)):
        ctx.line_to(x + (px - 0.25) * w, y - w * 0.45)
        ctx.line_to(x + px * w, y - w * 0.95)
    ctx.line_to(x + w, y)
    ctx.close_path()


def fox(ctx, rng, look):
    fur = ["#ff7f11", "#e8590c", "#f08c00"][look % 3]
    legs(ctx, [-70, -35, 50, 85], -90, 90, 22, "#3b2a20")
    part(ctx, fur, lambda c: (c.move_to(110, -140), c.curve_to(220, -160, 250, -40, 200, -40),
                              c.curve_to(160, -40, 150, -100, 110, -110), c.close_path()))
    blob(ctx, 205, -55, 28, 20, "#ffffff", angle=0.4)
    blob(ctx, 10, -140, 120, 60, fur, pattern=pattern_fur(shade(fur, 0.75), rng, 22, 14))
    blob(ctx, -40, -120, 50, 34, "#fff4e6", outline=False)
    x, y = -120, -220
    for side in (-1, 1):
        poly(ctx, [(x + side * 20, y - 40), (x + side * 55, y - 110), (x + side * 65, y - 20)], fur, width=4)
    part(ctx, fur, lambda c: (c.move_to(x - 75, y - 20), c.curve_to(x - 40, y - 70, x + 40, y - 70, x + 75, y - 20),
                              c.line_to(x, y + 60), c.close_path()))
    poly(ctx, [(x - 60, y - 10), (x, y + 58), (x - 10, y + 5)], "#fff4e6", outline=False)
    poly(ctx, [(x + 60, y - 10), (x, y + 58), (x + 10, y + 5)], "#fff4e6", outline=False)
    dot(ctx, x, y + 54, 9, "#2b2b2b")
    eyes(ctx, x, y - 14, 12, 50)


def hedgehog(ctx, rng, look):
    spines = ["#7a5230", "#8d6e63", "#5c4033"][look % 3]
    def prickles(c):
        for k in range(22):
            a = math.pi * (0.95 + k * 1.1 / 21)
            c.move_to(20 + 110 * math.cos(a - 0.08), -90 + 90 * math.sin(a - 0.08))
            c.line_to(20 + 165 * math.cos(a), -90 + 130 * math.sin(a))
            c.line_to(20 + 110 * math.cos(a + 0.08), -90 + 90 * math.sin(a + 0.08))
        ellipse_path(c, 20, -90, 125, 90)
    part(ctx, spines, prickles, union=True, pattern=pattern_dots(shade(spines, 1.3), rng, 26, 4))
    part(ctx, "#f3d9b1", lambda c: (c.move_to(-60, -150), c.curve_to(-140, -140, -170, -70, -160, -50),
                                    c.curve_to(-120, -20, -40, -10, -20, -40), c.close_path()))
    dot(ctx, -165, -60, 9, "#2b2b2b")
    eye(ctx, -100, -100, 12)
    cheeks(ctx, -90, -70, 10, 10)
    legs(ctx, [-40, 60], -30, 30, 24, "#f3d9b1")
    for dx, colour in ((-10, "#e03131"), (60, "#e03131"), (120, "#fab005")):
        blob(ctx, dx, -200, 18, 16, colour)
        line(ctx, [(dx, -216), (dx + 4, -226)], "#5c3d2e", width=3)


def butterfly(ctx, rng, look):
    wing, spot = [("#ff8fab", "#ffd43b"), ("#74c0fc", "#ffffff"), ("#ffa94d", "#7048e8")][look % 3]
    for side in (-1, 1):
        blob(ctx, side * 95, -230, 100, 85, wing, angle=side * 0.4, pattern=pattern_dots(spot, rng, 38, 10))
        blob(ctx, side * 80, -105, 70, 60, shade(wing, 1.2), angle=side * -0.4, pattern=pattern_dots(spot, rng, 30, 7))
    blob(ctx, 0, -160, 18, 100, "#5f3dc4", pattern=pattern_stripes("#7950f2", 18, 6, 1.57))
    blob(ctx, 0, -280, 28, 28, "#5f3dc4")
    eyes(ctx, 0, -284, 9, 26)
    for side in (-1, 1):
        line(ctx, [(side * 8, -300), (side * 30, -340), (side * 46, -350)], "#5f3dc4", width=4, smooth=True)
        dot(ctx, side * 46, -350, 8, "#5f3dc4")


def ladybird(ctx, rng, look):
    shell_colour = ["#e03131", "#fd7e14", "#f03e3e"][look % 3]
    for k in (-1, 0, 1):
        for side in (-1, 1):
            line(ctx, [(k * 60, -60), (k * 70 + side * 20, 0)], "#2b2b2b", width=8)
    blob(ctx, -150, -110, 70, 62, "#2b2b2b")
    eyes(ctx, -165, -120, 16, 56)
    smile(ctx, -168, -80, 20, "#ffffff")
    for side in (-1, 1):
        line(ctx, [(-180, -165), (-200 + side * 30, -220)], "#2b2b2b", width=5)
        dot(ctx, -200 + side * 30, -220, 9, "#2b2b2b")
    blob(ctx, 20, -130, 160, 120, shell_colour, pattern=pattern_dots("#2b2b2b", rng, 70, 20))
    line(ctx, [(-140, -130), (180, -130)], "#2b2b2b", width=6)
    blob(ctx, -40, -200, 40, 16, "#ffffff", angle=-0.3, outline=False, alpha=0.5)


def snail(ctx, rng, look):
    shell_colour = ["#f08c00", "#cc5de8", "#20c997"][look % 3]
    part(ctx, "#c5e99b", lambda c: (c.move_to(-170, 0), c.curve_to(-200, -60, -170, -140, -130, -150),
                                    c.curve_to(-100, -150, -90, -80, -60, -40), c.line_to(170, -30),
                                    c.curve_to(190, -20, 190, 0, 170, 0), c.close_path()))
    for side in (-1, 1):
        line(ctx, [(-140 + side * 10, -140), (-150 + side * 35, -220)], "#8fc160", width=8)
        eye(ctx, -150 + side * 35, -226, 14)
    smile(ctx, -160, -100, 18)
    blob(ctx, 40, -140, 125, 120, shell_colour)
    ctx.new_path()
    for k in range(70):
        t = k / 69
        a = t * 5.2 * math.pi
        r = 110 * (1 - t)
        ctx.line_to(40 + r * math.cos(a), -140 + r * math.sin(a))
    set_colour(ctx, shade(shell_colour, 0.5))
    ctx.set_line_width(10)
    ctx.stroke()
    for _ in range(10):
        dot(ctx, 40 + rng.uniform(-90, 90), -140 + rng.uniform(-90, 90), 5, shade(shell_colour, 1.4))


def bee(ctx, rng, look):
    stripe = ["#2b2b2b", "#5c3d2e", "#343a40"][look % 3]
    for side in (-1, 1):
        blob(ctx, side * 10 + 30, -250, 60, 90, "#e7f5ff", angle=side * 0.5 + 0.3, alpha=0.9)
    blob(ctx, 30, -150, 140, 95, "#ffd43b", pattern=pattern_stripes(stripe, 70, 26))
    poly(ctx, [(165, -160), (205, -150), (165, -135)], "#2b2b2b", width=3)
    blob(ctx, -120, -160, 70, 66, "#ffd43b")
    eyes(ctx, -125, -175, 15, 54)
    smile(ctx, -125, -130, 26)
    cheeks(ctx, -125, -145, 90, 11)
    for side in (-1, 1):
        line(ctx, [(-130 + side * 20, -220), (-150 + side * 40, -280)], "#2b2b2b", width=5)
        dot(ctx, -150 + side * 40, -280, 9, "#2b2b2b")

"""Friendly dinosaurs: the big-headed one, the long-necked one, the three-horned one, the one
with plates on its back, the flying one and a hatching egg. Same conventions as farm.py.
"""

import math

from farm import legs
from paint import (blob, box, cheeks, dot, eye, eyes, line, part, pattern_dots, pattern_scales,
                   pattern_spots, pattern_stripes, poly, shade, smile)


def trex(ctx, rng, look):
    skin, belly = [("#69db7c", "#fff3bf"), ("#ff922b", "#ffe8cc"), ("#4dabf7", "#e7f5ff")][look % 3]
    legs(ctx, [0, 80], -110, 110, 50, skin, shade(skin, 0.6))
    part(ctx, skin, lambda c: (c.move_to(120, -160), c.curve_to(220, -150, 280, -80, 330, -40),
                               c.curve_to(260, -60, 200, -80, 110, -90), c.close_path()), pattern=pattern_dots(shade(skin, 0.8), rng, 30, 6))
    blob(ctx, 40, -170, 120, 95, skin, angle=-0.4, pattern=pattern_spots(shade(skin, 0.8), rng, 6, 12, 20))
    blob(ctx, 0, -160, 60, 70, belly, angle=-0.4, pattern=lambda c: [line(c, [(-70, y), (70, y - 20)], shade(belly, 0.8), width=4)
                                                                   for y in range(-230, -80, 20)])
    for k in range(6):
        poly(ctx, [(40 + k * 36, -265 + k * 22), (60 + k * 36, -295 + k * 22), (75 + k * 36, -255 + k * 22)],
             shade(skin, 0.8), width=3)
    x, y = -80, -300
    box(ctx, x - 110, y - 60, 180, 120, 50, skin)
    box(ctx, x - 110, y + 10, 150, 40, 18, belly)
    for k in range(5):
        poly(ctx, [(x - 95 + k * 24, y + 10), (x - 85 + k * 24, y + 26), (x - 75 + k * 24, y + 10)], "#ffffff", width=2)
    eye(ctx, x, y - 22, 18)
    dot(ctx, x - 95, y - 30, 5, shade(skin, 0.5))
    cheeks(ctx, x - 20, y, 10, 12)
    for side in (0, 1):
        line(ctx, [(-30 + side * 26, -200), (-70 + side * 26, -180), (-80 + side * 26, -160)], skin, width=16, smooth=True)


def longneck(ctx, rng, look):
    skin = ["#b197fc", "#63e6be", "#ffa8a8"][look % 3]
    legs(ctx, [-60, -10, 90, 140], -120, 120, 46, skin, shade(skin, 0.6))
    part(ctx, skin, lambda c: (c.move_to(150, -190), c.curve_to(250, -180, 320, -120, 360, -50),
                               c.curve_to(290, -90, 230, -110, 150, -120), c.close_path()))
    part(ctx, skin, lambda c: (c.move_to(-80, -220), c.curve_to(-120, -300, -140, -380, -170, -420),
                               c.line_to(-110, -440), c.curve_to(-90, -380, -40, -290, 10, -240), c.close_path()),
         pattern=pattern_dots(shade(skin, 1.25), rng, 26, 5))
    blob(ctx, 40, -180, 150, 85, skin, pattern=pattern_spots(shade(skin, 1.25), rng, 9, 14, 22))
    x, y = -150, -440
    blob(ctx, x, y, 55, 40, skin)
    eyes(ctx, x + 6, y - 10, 10, 34)
    smile(ctx, x - 24, y + 18, 18)
    cheeks(ctx, x, y + 10, 70, 9)
    for k in range(3):
        blob(ctx, -20 + k * 60, -100, 20, 10, "#ffffff", outline=False, alpha=0.5)


def triceratops(ctx, rng, look):
    skin, frill = [("#ffa94d", "#ff6b6b"), ("#74c0fc", "#ffd43b"), ("#8ce99a", "#cc5de8")][look % 3]
    legs(ctx, [-70, -30, 70, 110], -100, 100, 48, skin, shade(skin, 0.6))
    part(ctx, skin, lambda c: (c.move_to(130, -170), c.curve_to(220, -160, 260, -100, 290, -60),
                               c.curve_to(230, -80, 190, -100, 130, -110), c.close_path()))
    blob(ctx, 30, -160, 140, 85, skin, pattern=pattern_scales(shade(skin, 0.8), 30))
    x, y = -130, -200
    blob(ctx, x + 40, y - 40, 90, 100, frill, angle=-0.3, pattern=lambda c: [dot(c, x + 40 + 80 * math.cos(a), y - 40 + 90 * math.sin(a), 10, shade(frill, 1.35))
                                                                          for a in [k * 0.45 for k in range(14)]])
    blob(ctx, x, y, 70, 58, skin)
    for dx, h in ((-30, 80), (30, 80)):
        poly(ctx, [(x + dx - 10, y - 45), (x + dx - 30, y - 45 - h), (x + dx + 10, y - 45)], "#fff9db", width=4)
    poly(ctx, [(x - 60, y + 10), (x - 110, y - 10), (x - 60, y - 10)], "#fff9db", width=4)
    eyes(ctx, x, y - 12, 12, 46)
    smile(ctx, x - 20, y + 30, 22)
    cheeks(ctx, x, y + 16, 90, 10)


def stegosaurus(ctx, rng, look):
    skin, plate = [("#94d82d", "#fd7e14"), ("#4dabf7", "#ffd43b"), ("#da77f2", "#69db7c")][look % 3]
    legs(ctx, [-80, -30, 70, 120], -100, 100, 44, skin, shade(skin, 0.6))
    for k in range(7):
        t = k / 6
        px, py = -110 + 260 * t, -230 - 80 * math.sin(t * math.pi)
        poly(ctx, [(px - 30, py + 40), (px, py - 50), (px + 30, py + 40)], plate, width=4,
             pattern=lambda c, px=px, py=py: line(c, [(px, py - 30), (px, py + 40)], shade(plate, 0.7), width=4))
    part(ctx, skin, lambda c: (c.move_to(140, -170), c.curve_to(220, -160, 260, -110, 300, -80),
                               c.curve_to(240, -90, 190, -100, 140, -110), c.close_path()))
    for k in range(2):
        poly(ctx, [(270 + k * 24, -90), (290 + k * 24, -140), (300 + k * 24, -85)], "#fff9db", width=3)
    blob(ctx, 20, -160, 150, 85, skin, pattern=pattern_stripes(shade(skin, 0.85), 34, 10, 0.0, wave=6))
    x, y = -170, -150
    blob(ctx, x, y, 50, 40, skin)
    eye(ctx, x - 6, y - 10, 13)
    smile(ctx, x - 24, y + 16, 16)
    cheeks(ctx, x + 10, y + 10, 10, 9)


def pterodactyl(ctx, rng, look):
    skin, wing = [("#ff8787", "#ffc9c9"), ("#ffa94d", "#ffe8cc"), ("#74c0fc", "#d0ebff")][look % 3]
    for side in (-1, 1):
        part(ctx, wing, lambda c, s=side: (c.move_to(s * 20, -200), c.curve_to(s * 120, -300, s * 220, -300, s * 290, -260),
                                           c.curve_to(s * 240, -220, s * 230, -160, s * 200, -140),
                                           c.curve_to(s * 160, -170, s * 120, -150, s * 90, -130),
                                           c.curve_to(s * 60, -160, s * 40, -150, s * 20, -150), c.close_path()),
             pattern=lambda c, s=side: [line(c, [(s * 30, -190), (s * x, -150)], shade(wing, 0.8), width=3)
                                        for x in (100, 170, 240)])
    blob(ctx, 0, -180, 48, 70, skin)
    x, y = 0, -280
    poly(ctx, [(x + 20, y - 30), (x + 110, y - 70), (x + 30, y)], skin, width=4)
    blob(ctx, x, y, 44, 40, skin)
    poly(ctx, [(x - 36, y - 6), (x - 120, y + 14), (x - 36, y + 20)], "#ffd43b", width=4)
    eye(ctx, x - 4, y - 10, 13)
    for side in (-1, 1):
        line(ctx, [(side * 20, -120), (side * 26, -90)], skin, width=10)


def dino_egg(ctx, rng, look):
    shell, baby = [("#fff9db", "#8ce99a"), ("#e7f5ff", "#ffa94d"), ("#fff0f6", "#b197fc")][look % 3]
    for _ in range(14):
        blob(ctx, rng.uniform(-220, 220), rng.uniform(-30, -5), rng.uniform(20, 34), 12, "#e9c46a", width=3)
    x, y = 0, -220
    blob(ctx, x, y - 40, 90, 80, baby, pattern=pattern_dots(shade(baby, 0.85), rng, 26, 5))
    eyes(ctx, x, y - 60, 16, 60)
    smile(ctx, x, y - 10, 40)
    cheeks(ctx, x, y - 24, 110, 12)
    for side in (-1, 1):
        blob(ctx, x + side * 100, y + 20, 26, 18, baby, angle=side * 0.6)
    part(ctx, shell, lambda c: (c.move_to(-130, -150), c.line_to(-100, -190), c.line_to(-60, -160), c.line_to(-20, -195),
                                c.line_to(20, -160), c.line_to(60, -195), c.line_to(100, -160), c.line_to(130, -190),
                                c.line_to(140, -150), c.curve_to(150, -40, 80, 0, 0, 0), c.curve_to(-80, 0, -150, -40, -130, -150),
                                c.close_path()), pattern=pattern_spots(shade(shell, 0.8), rng, 8, 10, 16))
    part(ctx, shell, lambda c: (c.move_to(-70, -300), c.line_to(-40, -330), c.line_to(-10, -300), c.line_to(20, -330),
                                c.line_to(50, -300), c.curve_to(40, -380, -60, -380, -70, -300), c.close_path()))
    for x in (-210, 210):
        blob(ctx, x, -60, 50, 66, shade(shell, 0.95), pattern=pattern_spots("#ffd8a8", rng, 4, 8, 12))

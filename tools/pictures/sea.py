"""Sea creatures and sea things: whale, fish, octopus, crab, turtle, dolphin, seahorse,
jellyfish, submarine and lighthouse. Same conventions as farm.py; swimmers are "float"
subjects, drawn with their lowest point near y = 0 and about 300 units tall.
"""

import math

from paint import (blob, box, bubble, cheeks, dot, eye, eyes, line, part, pattern_dots,
                   pattern_scales, pattern_stripes, poly, set_colour, shade, smile)


def whale(ctx, rng, look):
    skin = ["#4c6ef5", "#339af0", "#5c7cfa"][look % 3]
    part(ctx, skin, lambda c: (c.move_to(120, -170), c.curve_to(180, -180, 220, -200, 235, -250),
                               c.curve_to(200, -280, 180, -310, 190, -330), c.curve_to(230, -310, 250, -290, 255, -270),
                               c.curve_to(270, -300, 300, -320, 330, -320), c.curve_to(320, -290, 300, -260, 262, -245),
                               c.curve_to(250, -190, 200, -130, 140, -110), c.close_path()))
    part(ctx, skin, lambda c: (c.move_to(-200, -100), c.curve_to(-210, -250, 40, -280, 160, -150),
                               c.curve_to(130, -50, -150, -20, -200, -100), c.close_path()),
         pattern=pattern_dots(shade(skin, 1.2), rng, 34, 6))
    part(ctx, "#dbe4ff", lambda c: (c.move_to(-195, -90), c.curve_to(-120, -60, 40, -60, 130, -110),
                                    c.curve_to(80, -40, -150, -20, -195, -90), c.close_path()),
         pattern=pattern_stripes("#bac8ff", 16, 4, 1.4))
    blob(ctx, -20, -90, 44, 18, shade(skin, 0.85), angle=0.5)
    eye(ctx, -120, -150, 16)
    cheeks(ctx, -100, -120, 10, 13)
    smile(ctx, -165, -110, 24)
    for k, (dx, h) in enumerate(((-30, 90), (0, 120), (30, 90))):
        line(ctx, [(-80, -240), (-80 + dx * 0.6, -240 - h * 0.6), (-80 + dx * 1.6, -240 - h)], "#a5d8ff", width=9, smooth=True)
    for k in range(6):
        dot(ctx, -80 + rng.uniform(-70, 70), -330 - rng.uniform(0, 40), rng.uniform(5, 10), "#d0ebff")


def fish(ctx, rng, look):
    body, stripe = [("#ff922b", "#ffffff"), ("#fcc419", "#1c7ed6"), ("#f06595", "#ffe066")][look % 3]
    poly(ctx, [(120, -150), (220, -240), (200, -150), (220, -60)], shade(body, 0.9), width=5,
         pattern=pattern_stripes(shade(body, 0.7), 16, 4, 0.0))
    poly(ctx, [(-40, -240), (40, -300), (80, -230)], shade(body, 0.9), width=5)
    poly(ctx, [(-20, -60), (30, -10), (60, -70)], shade(body, 0.9), width=5)
    blob(ctx, 0, -150, 150, 100, body, pattern=pattern_scales(shade(body, 0.8), 28))
    for k, x in enumerate((-70, 30)):
        part(ctx, stripe, lambda c, x=x: (c.move_to(x, -245), c.curve_to(x + 30, -200, x + 30, -100, x, -55),
                                         c.line_to(x + 30, -55), c.curve_to(x + 60, -100, x + 60, -200, x + 30, -245),
                                         c.close_path()), width=4)
    eye(ctx, -95, -175, 20)
    smile(ctx, -125, -130, 20)
    cheeks(ctx, -100, -140, 10, 10)
    for k in range(4):
        bubble(ctx, -170 - k * 10, -210 - k * 40, 8 + k * 3)


def octopus(ctx, rng, look):
    skin = ["#e64980", "#9775fa", "#ff6b6b"][look % 3]
    for k in range(8):
        a = math.pi * (0.1 + 0.8 * k / 7)
        sx = 120 * math.cos(a)
        pts = [(sx * 0.6, -110), (sx * 1.1, -60), (sx * 1.5 + 20 * math.sin(k), -20), (sx * 1.8, -40 - 20 * (k % 2))]
        line(ctx, pts, shade(skin, 0.45), width=36, smooth=True)
        line(ctx, pts, skin, width=28, smooth=True)
        for t in (0.3, 0.6):
            px, py = pts[1][0] * (1 - t) + pts[2][0] * t, pts[1][1] * (1 - t) + pts[2][1] * t
            dot(ctx, px, py + 6, 5, shade(skin, 1.35))
    blob(ctx, 0, -200, 130, 120, skin, pattern=pattern_dots(shade(skin, 1.25), rng, 36, 9))
    eyes(ctx, 0, -190, 22, 90)
    smile(ctx, 0, -140, 36)
    cheeks(ctx, 0, -150, 140, 14)
    box(ctx, -60, -335, 120, 26, 10, "#ffd43b", width=4)


def crab(ctx, rng, look):
    shell = ["#fa5252", "#ff922b", "#e8590c"][look % 3]
    for side in (-1, 1):
        for k in range(3):
            line(ctx, [(side * (60 + k * 25), -60), (side * (120 + k * 25), -40), (side * (130 + k * 30), 0)],
                 shade(shell, 0.5), width=12, smooth=True)
            line(ctx, [(side * (60 + k * 25), -60), (side * (120 + k * 25), -40), (side * (130 + k * 30), 0)],
                 shell, width=7, smooth=True)
        line(ctx, [(side * 100, -120), (side * 170, -170), (side * 180, -220)], shade(shell, 0.5), width=22, smooth=True)
        line(ctx, [(side * 100, -120), (side * 170, -170), (side * 180, -220)], shell, width=15, smooth=True)
        part(ctx, shell, lambda c, s=side: (c.move_to(s * 180, -210), c.curve_to(s * 240, -240, s * 230, -320, s * 190, -310),
                                            c.line_to(s * 185, -270), c.line_to(s * 160, -300),
                                            c.curve_to(s * 130, -280, s * 140, -220, s * 180, -210), c.close_path()))
        line(ctx, [(side * 30, -150), (side * 40, -210)], shade(shell, 0.5), width=8)
        eye(ctx, side * 40, -220, 20)
    blob(ctx, 0, -110, 140, 80, shell, pattern=pattern_dots(shade(shell, 1.3), rng, 30, 6))
    smile(ctx, 0, -95, 50)
    cheeks(ctx, 0, -105, 140, 13)


def turtle(ctx, rng, look):
    skin, shell = [("#8ce99a", "#2b8a3e"), ("#a9e34b", "#5c940d"), ("#96f2d7", "#0ca678")][look % 3]
    for dx, dy, a in ((-90, -60, 0.6), (90, -60, -0.6), (-80, -220, -0.6), (90, -220, 0.6)):
        blob(ctx, dx * 1.3, dy, 55, 26, skin, angle=a)
    blob(ctx, 150, -140, 24, 14, skin)
    x, y = -170, -150
    blob(ctx, x, y, 60, 48, skin)
    eye(ctx, x - 10, y - 10, 14)
    smile(ctx, x - 24, y + 22, 18)
    cheeks(ctx, x - 10, y + 10, 10, 10)
    blob(ctx, 0, -145, 150, 110, shell)
    hexagons(ctx, 0, -145, shade(shell, 1.3))


def hexagons(ctx, cx, cy, colour):
    for i, (dx, dy) in enumerate(((0, 0), (-70, -40), (70, -40), (-70, 40), (70, 40), (0, -80), (0, 80))):
        pts = [(cx + dx + 34 * math.cos(a), cy + dy + 30 * math.sin(a)) for a in [k * math.pi / 3 for k in range(6)]]
        poly(ctx, pts, colour, width=4)


def dolphin(ctx, rng, look):
    skin = ["#74c0fc", "#91a7ff", "#66d9e8"][look % 3]
    part(ctx, skin, lambda c: (c.move_to(-220, -160), c.curve_to(-180, -260, 60, -300, 180, -170),
                               c.curve_to(210, -150, 240, -120, 280, -130), c.curve_to(250, -100, 250, -60, 260, -30),
                               c.curve_to(220, -60, 200, -90, 170, -110), c.curve_to(60, -70, -120, -90, -170, -130),
                               c.line_to(-230, -140), c.close_path()), pattern=pattern_dots(shade(skin, 1.2), rng, 36, 5))
    part(ctx, "#f1f3f5", lambda c: (c.move_to(-200, -142), c.curve_to(-120, -100, 40, -90, 140, -130),
                                    c.curve_to(60, -80, -120, -90, -170, -128), c.close_path()), width=3)
    poly(ctx, [(-10, -260), (30, -330), (60, -250)], skin, smooth=False, width=5)
    poly(ctx, [(-40, -130), (-10, -80), (20, -125)], shade(skin, 0.85), width=4)
    eye(ctx, -140, -190, 15)
    smile(ctx, -190, -160, 22)
    cheeks(ctx, -130, -165, 10, 10)
    ring(ctx, 0, -360)


def ring(ctx, x, y):
    for k in range(8):
        ctx.new_path()
        ctx.arc(x, y, 36, k * math.pi / 4, (k + 1) * math.pi / 4)
        set_colour(ctx, "#ff6b6b" if k % 2 else "#ffffff")
        ctx.set_line_width(18)
        ctx.stroke()


def seahorse(ctx, rng, look):
    skin = ["#ffa94d", "#f783ac", "#ffd43b"][look % 3]
    pts = [(-20, -260), (30, -200), (10, -120), (-40, -60), (0, -10), (50, -30), (40, -70)]
    line(ctx, pts, shade(skin, 0.45), width=70, smooth=True)
    line(ctx, pts, skin, width=60, smooth=True)
    for k in range(6):
        t = 0.15 + k * 0.13
        x, y = -20 + 40 * math.sin(t * 4), -260 + t * 250
        line(ctx, [(x - 20, y), (x + 20, y + 4)], shade(skin, 0.7), width=4)
    poly(ctx, [(45, -200), (90, -170), (50, -140)], shade(skin, 1.2), width=4)
    for k in range(5):
        poly(ctx, [(-50, -250 + k * 28), (-72, -240 + k * 28), (-50, -228 + k * 28)], shade(skin, 0.8), width=3)
    x, y = -30, -300
    blob(ctx, x, y, 55, 50, skin)
    part(ctx, skin, lambda c: (c.move_to(x - 40, y - 6), c.line_to(x - 100, y + 8), c.curve_to(x - 112, y + 12, x - 112, y + 30, x - 100, y + 32),
                               c.line_to(x - 36, y + 30), c.close_path()))
    for k in range(3):
        poly(ctx, [(x - 20 + k * 20, y - 44), (x - 10 + k * 20, y - 72), (x + k * 20, y - 44)], shade(skin, 0.8), width=3)
    eye(ctx, x - 10, y - 8, 16)
    cheeks(ctx, x + 10, y + 16, 10, 9)
    for k in range(5):
        bubble(ctx, x - 120 - k * 8, y - 20 - k * 30, 7 + k * 2)


def jellyfish(ctx, rng, look):
    bell_colour = ["#da77f2", "#ff8cc6", "#74c0fc"][look % 3]
    for k in range(7):
        x0 = -100 + k * 33
        pts = [(x0, -150), (x0 + 15, -100), (x0 - 10, -50), (x0 + 12, 0)]
        line(ctx, pts, shade(bell_colour, 0.55), width=14, smooth=True)
        line(ctx, pts, shade(bell_colour, 1.2), width=9, smooth=True)
    part(ctx, bell_colour, lambda c: (c.move_to(-140, -150), c.curve_to(-150, -330, 150, -330, 140, -150),
                                      c.curve_to(100, -130, 60, -160, 30, -140), c.curve_to(0, -160, -40, -130, -70, -150),
                                      c.curve_to(-100, -130, -120, -150, -140, -150), c.close_path()),
         pattern=pattern_dots(shade(bell_colour, 1.35), rng, 30, 7))
    eyes(ctx, 0, -215, 17, 70)
    smile(ctx, 0, -175, 30)
    cheeks(ctx, 0, -185, 110, 12)


def submarine(ctx, rng, look):
    hull = ["#ffd43b", "#ff922b", "#ff6b6b"][look % 3]
    poly(ctx, [(190, -150), (250, -220), (250, -80)], shade(hull, 0.85), width=5)
    box(ctx, -230, -230, 440, 160, 80, hull, pattern=pattern_dots(shade(hull, 0.85), rng, 40, 5))
    box(ctx, -60, -300, 120, 80, 20, shade(hull, 0.9))
    line(ctx, [(30, -300), (30, -360), (70, -360)], "#868e96", width=10)
    for k in range(3):
        x = -150 + k * 110
        blob(ctx, x, -150, 34, 34, "#adb5bd")
        blob(ctx, x, -150, 24, 24, "#74c0fc", pattern=lambda c, x=x: line(c, [(x - 14, -160), (x - 2, -172)], "#ffffff", width=4))
    for k in range(4):
        bubble(ctx, 260 + k * 12, -170 - k * 30, 8 + k * 2)


def lighthouse(ctx, rng, look):
    stripe = ["#e03131", "#1c7ed6", "#37b24d"][look % 3]
    blob(ctx, 0, -20, 170, 40, "#adb5bd", pattern=pattern_dots("#868e96", rng, 24, 6))
    part(ctx, "#ffffff", lambda c: (c.move_to(-80, -40), c.line_to(-50, -340), c.line_to(50, -340), c.line_to(80, -40),
                                    c.close_path()), pattern=pattern_stripes(stripe, 80, 40, 1.57))
    for k in range(3):
        box(ctx, -12, -110 - k * 75, 24, 34, 10, "#74c0fc", width=3)
    box(ctx, -70, -360, 140, 24, 6, "#343a40")
    box(ctx, -45, -430, 90, 70, 8, "#fff3bf", width=5)
    for k in (-1, 1):
        poly(ctx, [(k * 45, -400), (k * 260, -470), (k * 260, -340)], "#fff3bf", outline=False, alpha=0.5)
    poly(ctx, [(-60, -430), (0, -480), (60, -430)], stripe, width=5)
    box(ctx, -90, -40, 180, 20, 6, "#868e96")

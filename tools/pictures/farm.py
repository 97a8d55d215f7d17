"""Farm animals: cow, pig, sheep, horse, hen with chicks, duck, goat.

A subject draws itself in local units with its feet on y = 0, centred on x = 0, about 360 wide
and up to 320 tall, facing left; the scene composer moves, scales and mirrors it. Each takes
(ctx, rng, look), where look (an int) picks one of its colourings.
"""

import math

from paint import (blob, box, cheeks, dot, ellipse_path, eye, eyes, ink, line, part, pattern_dots,
                   pattern_fur, pattern_spots, poly, set_colour, shade, smile)


def legs(ctx, xs, top, length, width, colour, hoof=None):
    for x in xs:
        box(ctx, x - width / 2, top, width, length, width * 0.45, colour)
        if hoof:
            box(ctx, x - width / 2 - 1, top + length - width * 0.6, width + 2, width * 0.6, width * 0.25, hoof)


def tail(ctx, x, y, colour, tuft=None, curl=False):
    if curl:
        ctx.new_path()
        ctx.arc(x + 14, y, 12, math.pi, math.pi * 2.6)
        set_colour(ctx, ink(colour))
        ctx.set_line_width(6)
        ctx.stroke()
        return
    line(ctx, [(x, y), (x + 30, y + 30), (x + 36, y + 80)], shade(colour, 0.5), width=7, smooth=True)
    if tuft:
        blob(ctx, x + 36, y + 88, 10, 16, tuft)


def cow(ctx, rng, look):
    body, patch = [("#ffffff", "#2d2d2d"), ("#f3e2c7", "#8b5a2b"), ("#ffffff", "#a0522d")][look % 3]
    legs(ctx, [-95, -50, 60, 100], -120, 120, 34, body, "#4a3b35")
    tail(ctx, 140, -200, body, tuft=patch)
    blob(ctx, 20, -175, 150, 85, body, pattern=pattern_spots(patch, rng, 7, 22, 42))
    blob(ctx, 30, -95, 26, 18, "#ffb3c1")
    for dx in (-12, 2, 16, 30):
        dot(ctx, 30 + dx * 0.9, -80, 5, "#ff8fa3")
    cow_head(ctx, rng, -140, -230, body, patch)
    bell(ctx, -130, -150)


def cow_head(ctx, rng, x, y, body, patch):
    for side in (-1, 1):
        poly(ctx, [(x + side * 38, y - 52), (x + side * 58, y - 100), (x + side * 52, y - 50)], "#f7e7b4", width=4)
        blob(ctx, x + side * 72, y - 30, 30, 14, body, angle=side * 0.4)
        blob(ctx, x + side * 72, y - 30, 18, 7, "#ffb3c1", angle=side * 0.4, outline=False)
    blob(ctx, x, y, 70, 66, body, pattern=pattern_spots(patch, rng, 2, 16, 24))
    blob(ctx, x, y + 42, 58, 34, "#ffb3c1")
    dot(ctx, x - 20, y + 42, 8, "#c0606f")
    dot(ctx, x + 20, y + 42, 8, "#c0606f")
    eyes(ctx, x, y - 12, 14, 50)
    smile(ctx, x, y + 62, 18)


def bell(ctx, x, y):
    line(ctx, [(x - 40, y - 30), (x, y - 10), (x + 40, y - 30)], "#d9480f", width=8, smooth=True)
    poly(ctx, [(x - 14, y + 20), (x - 10, y - 8), (x + 10, y - 8), (x + 14, y + 20)], "#ffd43b", width=3)
    dot(ctx, x, y + 20, 5, "#b8860b")


def pig(ctx, rng, look):
    body = ["#ffb6c8", "#ffc9b0", "#f4a6bd"][look % 3]
    legs(ctx, [-90, -45, 55, 95], -90, 90, 38, body, shade(body, 0.6))
    tail(ctx, 150, -150, body, curl=True)
    blob(ctx, 20, -150, 150, 95, body, pattern=pattern_dots(shade(body, 0.9), rng, 40, 6))
    x, y = -145, -195
    for side in (-1, 1):
        poly(ctx, [(x + side * 30, y - 55), (x + side * 65, y - 95), (x + side * 68, y - 40)], body, width=4)
    blob(ctx, x, y, 72, 66, body)
    blob(ctx, x, y + 28, 34, 24, shade(body, 0.85))
    dot(ctx, x - 11, y + 28, 7, shade(body, 0.5))
    dot(ctx, x + 11, y + 28, 7, shade(body, 0.5))
    eyes(ctx, x, y - 22, 12, 54)
    cheeks(ctx, x, y + 10, 100, 12)
    smile(ctx, x, y + 66, 16)
    mud_splats(ctx, rng)


def mud_splats(ctx, rng):
    for _ in range(6):
        blob(ctx, rng.uniform(-60, 120), rng.uniform(-200, -80), rng.uniform(8, 16), rng.uniform(6, 10), "#a47148",
             outline=False)


def sheep(ctx, rng, look):
    wool, skin = [("#ffffff", "#3b3b3b"), ("#fff4e0", "#6d4c41"), ("#f1f3f5", "#2d2d2d")][look % 3]
    legs(ctx, [-80, -40, 50, 90], -90, 90, 22, skin)

    def fluff(c):
        for i in range(14):
            a = i * 2 * math.pi / 14
            ellipse_path(c, 10 + 135 * math.cos(a), -165 + 80 * math.sin(a), 38, 34)
        ellipse_path(c, 10, -165, 130, 78)
    part(ctx, wool, fluff, union=True, pattern=curls(shade(wool, 0.8), rng))
    x, y = -135, -210
    for side in (-1, 1):
        blob(ctx, x + side * 48, y - 10, 30, 13, skin, angle=side * 0.5)
    blob(ctx, x, y, 44, 54, skin)
    part(ctx, wool, lambda c: [ellipse_path(c, x + dx, y - 50 + dy, 20, 18) for dx, dy in ((-22, 4), (0, -6), (22, 4))],
         union=True)
    eyes(ctx, x, y - 6, 11, 38)
    smile(ctx, x, y + 30, 14, "#ffffff")


def curls(colour, rng):
    def draw(ctx):
        x0, y0, x1, y1 = ctx.clip_extents()
        for _ in range(90):
            x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
            ctx.new_path()
            ctx.arc(x, y, rng.uniform(6, 10), 0.3, 4.6)
            set_colour(ctx, colour)
            ctx.set_line_width(3)
            ctx.stroke()
    return draw


def horse(ctx, rng, look):
    body, mane = [("#b5763d", "#4a2c17"), ("#f5f0e6", "#c9a86a"), ("#6d4c41", "#f5e6c8")][look % 3]
    legs(ctx, [-80, -40, 60, 100], -130, 130, 28, body, "#3b2a20")
    line(ctx, [(135, -200), (175, -160), (170, -90)], mane, width=22, smooth=True)
    blob(ctx, 20, -180, 140, 70, body, pattern=pattern_dots(shade(body, 1.15), rng, 30, 5))
    part(ctx, body, lambda c: (c.move_to(-100, -210), c.line_to(-160, -300), c.line_to(-110, -320),
                               c.line_to(-50, -200), c.close_path()))
    x, y = -165, -300
    blob(ctx, x, y, 44, 50, body, angle=0.4)
    blob(ctx, x - 32, y + 38, 34, 26, shade(body, 1.2), angle=0.4)
    dot(ctx, x - 44, y + 40, 5, shade(body, 0.4))
    for side in (-1, 1):
        poly(ctx, [(x + side * 16, y - 40), (x + side * 26, y - 80), (x + side * 34, y - 36)], body, width=4)
    for k in range(6):
        blob(ctx, -115 + k * 14, -300 + k * 18, 16, 24, mane, angle=0.6)
    eye(ctx, x + 6, y - 8, 12)
    smile(ctx, x - 34, y + 58, 12)
    blob(ctx, 20, -220, 46, 14, "#e03131", pattern=pattern_dots("#ffffff", rng, 12, 2.5))


def hen(ctx, rng, look):
    body = ["#ffffff", "#c8743a", "#f2c14e"][look % 3]
    legs_bird(ctx, [-20, 30], -70, "#f59f00")
    part(ctx, body, lambda c: (c.move_to(120, -230), c.curve_to(180, -280, 200, -180, 150, -150), c.close_path()))
    blob(ctx, 10, -150, 120, 90, body, pattern=pattern_fur(shade(body, 0.8), rng, 22, 16, 0.6))
    blob(ctx, 40, -150, 60, 40, shade(body, 0.9), angle=-0.3, pattern=pattern_fur(shade(body, 0.7), rng, 16, 14, 0.7))
    x, y = -85, -235
    for k in range(3):
        blob(ctx, x - 10 + k * 16, y - 52 + abs(k - 1) * 6, 12, 16, "#e03131")
    blob(ctx, x, y, 56, 56, body)
    poly(ctx, [(x - 50, y - 2), (x - 88, y + 10), (x - 50, y + 22)], "#fab005", width=4)
    blob(ctx, x - 40, y + 38, 10, 16, "#e03131")
    eye(ctx, x - 8, y - 10, 13)
    for dx in (130, 190, -170):
        chick(ctx, dx, 0, 0.55)


def legs_bird(ctx, xs, top, colour):
    for x in xs:
        line(ctx, [(x, top), (x, 0)], colour, width=7)
        for a in (-0.6, 0, 0.6):
            line(ctx, [(x, 0), (x - 18 * math.cos(a), -2 + 6 * math.sin(a))], colour, width=6)


def chick(ctx, x, y, s):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(s, s)
    legs_bird(ctx, [-12, 12], -30, "#f59f00")
    blob(ctx, 0, -80, 58, 52, "#ffe066")
    blob(ctx, -10, -150, 40, 38, "#ffe066")
    poly(ctx, [(-46, -150), (-70, -142), (-46, -132)], "#fd7e14", width=3)
    eye(ctx, -18, -158, 9)
    blob(ctx, 20, -85, 24, 18, shade("#ffe066", 0.9), angle=-0.4)
    ctx.restore()


def duck(ctx, rng, look):
    body, bill = [("#ffffff", "#ff922b"), ("#ffe066", "#ff922b"), ("#8d6e63", "#fab005")][look % 3]
    legs_bird(ctx, [-10, 40], -60, bill)
    part(ctx, body, lambda c: (c.move_to(-100, -120), c.curve_to(-110, -20, 140, -20, 170, -120),
                               c.curve_to(180, -160, 160, -200, 150, -190), c.curve_to(120, -170, 40, -200, -100, -160),
                               c.close_path()), pattern=pattern_fur(shade(body, 0.85), rng, 24, 14, 0.7))
    blob(ctx, 50, -120, 70, 36, shade(body, 0.92), angle=-0.2, pattern=pattern_fur(shade(body, 0.75), rng, 18, 12, 0.7))
    part(ctx, body, lambda c: (c.move_to(-100, -140), c.curve_to(-120, -200, -60, -210, -60, -160), c.close_path()))
    x, y = -80, -230
    blob(ctx, x, y, 52, 50, body)
    part(ctx, bill, lambda c: (c.move_to(x - 40, y + 4), c.curve_to(x - 90, y - 6, x - 105, y + 26, x - 44, y + 28),
                               c.close_path()))
    eye(ctx, x - 4, y - 12, 13)
    cheeks(ctx, x + 12, y + 14, 40, 8)
    blob(ctx, x + 8, y - 46, 20, 8, "#4dabf7", angle=-0.3)


def goat(ctx, rng, look):
    body = ["#f1ece4", "#c9b79c", "#e6d5c3"][look % 3]
    legs(ctx, [-70, -35, 50, 85], -110, 110, 22, body, "#5c4033")
    blob(ctx, 10, -160, 120, 62, body, pattern=pattern_fur(shade(body, 0.8), rng, 20, 14))
    line(ctx, [(125, -190), (150, -215)], shade(body, 0.5), width=10)
    x, y = -120, -230
    for side in (-1, 1):
        line(ctx, [(x + side * 14, y - 40), (x + side * 30, y - 80), (x + side * 52, y - 78)], "#8d7b68", width=10, smooth=True)
        blob(ctx, x + side * 46, y - 16, 24, 10, body, angle=side * 0.3)
    blob(ctx, x, y, 40, 48, body)
    poly(ctx, [(x - 14, y + 40), (x, y + 80), (x + 14, y + 40)], shade(body, 0.8), width=3)
    eyes(ctx, x, y - 8, 11, 36)
    smile(ctx, x, y + 26, 12)

"""Themed backgrounds in water, air and space, and the table of every background by name.

Like backgrounds.py, each takes (ctx, rng, mood) and returns a Stage (floor, front).
"""

import math

import cairo

from backgrounds import (building_site, dinoland, fairy, farm, forest, free_spot, garden, jungle,
                         meadow, railway, savanna, snow, snowfield, Stage, town)
from paint import (as_rgb, blob, bubble, dot, line, part, pattern_dots, poly, set_colour, shade,
                   snowflake, sparkle, star_path)
from scenery import (cloud, coral, fields, ground, H, hill, is_dark, lily_pad, palm, seaweed, sky,
                     stars, tree, W, water)


def small_fish(ctx, x, y, s, colour, facing=1):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(facing, 1)
    poly(ctx, [(-s * 0.8, 0), (-s * 1.3, -s * 0.45), (-s * 1.3, s * 0.45)], shade(colour, 0.85), width=1.5)
    blob(ctx, 0, 0, s, s * 0.6, colour, width=1.5)
    dot(ctx, s * 0.45, -s * 0.12, s * 0.14, "#222222")
    ctx.restore()


def shell(ctx, x, y, s, colour):
    part(ctx, colour, lambda c: (c.move_to(x - s, y), c.arc(x, y, s, math.pi, 2 * math.pi), c.close_path()), width=2,
         pattern=lambda c: [line(c, [(x, y), (x + s * math.cos(a), y - s * math.sin(a))], shade(colour, 0.75), width=1.5)
                            for a in [k * math.pi / 6 for k in range(1, 6)]])


def starfish(ctx, rng, x, y, s, colour, angle=0.0):
    part(ctx, colour, lambda c: star_path(c, x, y, s, s * 0.45, 5, angle), width=2,
         pattern=pattern_dots(shade(colour, 1.3), rng, s * 0.3, s * 0.06))


def sea_light(ctx, rng, colour_top, colour_bottom):
    grad = cairo.LinearGradient(0, 0, 0, H)
    grad.add_color_stop_rgb(0, *as_rgb(colour_top))
    grad.add_color_stop_rgb(1, *as_rgb(colour_bottom))
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(grad)
    ctx.fill()
    for i in range(9):
        x = i * 95 + rng.uniform(-20, 20)
        poly(ctx, [(x, 0), (x + 40, 0), (x + 140, H), (x + 60, H)], "#ffffff", outline=False, alpha=0.09)
    for _ in range(60):
        dot(ctx, rng.uniform(0, W), rng.uniform(0, H), rng.uniform(1, 2.5), "#d8f6ff", 0.5)


def underwater(ctx, rng, mood):
    tops = {"day": ("#38b6e8", "#1a5fa8"), "night": ("#123a6b", "#0a1f44"), "mint": ("#3fd1c0", "#147a8a")}
    sea_light(ctx, rng, *tops.get(mood, tops["day"]))
    for _ in range(7):
        small_fish(ctx, rng.uniform(20, W - 20), rng.uniform(40, 300), rng.uniform(10, 16),
                   rng.choice(["#ffd23f", "#ff8fab", "#8ce99a", "#ffa94d"]), rng.choice([-1, 1]))
    sand(ctx, rng, 400)
    for i in range(9):
        x = i * 88 + rng.uniform(0, 40)
        if i % 3 == 1:
            coral(ctx, rng, x, 430 + rng.uniform(0, 30), rng.uniform(90, 140), rng.choice(["#ff7aa2", "#ff9f43", "#c77dff"]))
        else:
            seaweed(ctx, rng, x, 440 + rng.uniform(0, 40), rng.uniform(140, 230), rng.choice(["#3cb371", "#2f9e44"]))

    def front(c, r, clear):
        for _ in range(28):
            bubble(c, *free_spot(r, clear, 0, W, 0, H - 80), r.uniform(4, 12))
        for x in (r.uniform(40, 200), r.uniform(560, 720)):
            starfish(c, r, x, H - r.uniform(15, 35), r.uniform(14, 20), r.choice(["#ff7b54", "#ffd23f", "#ff6fa5"]), r.uniform(0, 1))
    return Stage(400, front)


def sand(ctx, rng, y):
    part(ctx, "#f2d49b", lambda c: (c.move_to(0, H), c.line_to(0, y + 10), c.curve_to(250, y - 20, 500, y + 30, W, y),
                                    c.line_to(W, H), c.close_path()), width=3,
         pattern=pattern_dots("#d9b77a", rng, 14, 1.8, jitter=0.45))
    for _ in range(10):
        shell(ctx, rng.uniform(0, W), rng.uniform(y + 30, H - 10), rng.uniform(7, 12),
              rng.choice(["#ffc6d0", "#fff1e0", "#ffd8a8"]))
        blob(ctx, rng.uniform(0, W), rng.uniform(y + 30, H), rng.uniform(5, 9), rng.uniform(3, 5), "#c9b8a5", width=1.5)


def beach(ctx, rng, mood):
    sky(ctx, rng, mood, 250, clouds=6)
    water(ctx, rng, 240, "#3fa9e0", bottom=360)
    for _ in range(3):
        sailboat_far(ctx, rng.uniform(60, W - 60), rng.uniform(262, 300))
    sand(ctx, rng, 350)
    palm(ctx, rng.choice([60, 710]), 420, 230, lean=rng.uniform(-0.25, 0.25))

    def front(c, r, clear):
        for x in (r.uniform(20, 150), r.uniform(600, 740)):
            starfish(c, r, x, H - r.uniform(20, 40), r.uniform(15, 22), r.choice(["#ff7b54", "#ffb703"]), r.uniform(0, 1))
        for _ in range(4):
            shell(c, r.uniform(0, W), H - r.uniform(5, 30), r.uniform(8, 12), r.choice(["#ffc6d0", "#ffe8cc"]))
    return Stage(450, front)


def sailboat_far(ctx, x, y):
    poly(ctx, [(x - 18, y), (x + 18, y), (x + 12, y + 8), (x - 12, y + 8)], "#c0392b", width=1.5)
    poly(ctx, [(x, y - 2), (x, y - 34), (x + 16, y - 4)], "#ffffff", width=1.5)


def seasurface(ctx, rng, mood):
    sky(ctx, rng, mood, 230, clouds=7)
    sailboat_far(ctx, rng.uniform(60, 200), 226)
    water(ctx, rng, 230, "#2f8fd8" if not is_dark(mood) else "#1d3d7a")

    def front(c, r, clear):
        for i in range(11):
            x = i * 76 + r.uniform(-10, 10)
            wave_crest(c, x, H - r.uniform(10, 40), r.uniform(40, 60))
        for _ in range(4):
            dot(c, *free_spot(r, clear, 0, W, 250, H), 3, "#ffffff", 0.9)
    return Stage(360, front)


def wave_crest(ctx, x, y, w):
    part(ctx, "#5cc2f2", lambda c: (c.move_to(x - w, y + 12), c.curve_to(x - w * 0.5, y - 22, x + w * 0.2, y - 20, x + w * 0.4, y - 4),
                                    c.curve_to(x + w * 0.15, y - 12, x, y - 4, x + w * 0.1, y + 6),
                                    c.line_to(x + w, y + 12), c.close_path()), width=2.5)
    line(ctx, [(x - w * 0.6, y - 4), (x - w * 0.1, y - 14), (x + w * 0.3, y - 6)], "#ffffff", width=3, smooth=True)


def pond(ctx, rng, mood):
    sky(ctx, rng, mood, 250)
    hill(ctx, rng, 230, 16, "#95d56c")
    for _ in range(6):
        tree(ctx, rng, rng.uniform(0, W), rng.uniform(250, 275), rng.uniform(60, 90))
    ground(ctx, rng, 290, "#7ccf4f")
    part(ctx, "#4aa8e0", lambda c: (c.save(), c.translate(W / 2, 420), c.scale(430, 105), c.arc(0, 0, 1, 0, 2 * math.pi),
                                    c.restore()), width=4,
         pattern=lambda c: [line(c, [(x - 20, y), (x, y - 4), (x + 20, y)], "#8fd3f7", width=2.5, smooth=True)
                            for x, y in [(rng.uniform(0, W), rng.uniform(320, 520)) for _ in range(60)]])
    for _ in range(7):
        a = rng.uniform(0, 2 * math.pi)
        lily_pad(ctx, W / 2 + 330 * math.cos(a), 420 + 80 * math.sin(a), rng.uniform(16, 24), bloom=rng.random() < 0.4)

    def front(c, r, clear):
        for x in (r.uniform(0, 60), r.uniform(W - 60, W)):
            for k in range(6):
                line(c, [(x + k * 8, H), (x + k * 8 + r.uniform(-10, 10), H - r.uniform(90, 150))], "#4f8a3c", width=4)
                blob(c, x + k * 8, H - r.uniform(110, 140), 5, 14, "#8d5a3b", width=1.5)
        for _ in range(3):
            dragonfly(c, *free_spot(r, clear, 60, W - 60, 120, 300))
    return Stage(430, front)


def dragonfly(ctx, x, y):
    for side in (-1, 1):
        blob(ctx, x + side * 14, y - 4, 14, 5, "#d0f4ff", angle=side * 0.2, width=1.5)
        blob(ctx, x + side * 12, y + 4, 12, 4, "#d0f4ff", angle=-side * 0.2, width=1.5)
    blob(ctx, x, y, 3.5, 16, "#4dabf7", width=1.5)


def arctic(ctx, rng, mood):
    sky(ctx, rng, "morning" if mood == "day" else mood, 250, clouds=5, birds=2)
    for x in (rng.uniform(40, 200), rng.uniform(480, 720)):
        poly(ctx, [(x - 110, 250), (x - 40, 150), (x, 180), (x + 50, 120), (x + 120, 250)], "#e3eefa", width=3,
             pattern=lambda c, x=x: [line(c, [(x + k, 130), (x + k * 1.6, 250)], "#c5d9f0", width=3) for k in range(-60, 80, 18)])
    water(ctx, rng, 250, "#3b8fd1" if not is_dark(mood) else "#1f3f78")
    part(ctx, "#f4f8ff", lambda c: (c.move_to(-10, H), c.line_to(-10, 370), c.curve_to(200, 350, 560, 380, W + 10, 360),
                                    c.line_to(W + 10, H), c.close_path()), width=3)
    snowfield(ctx, rng, 370)
    for _ in range(4):
        floe(ctx, rng.uniform(40, W - 40), rng.uniform(280, 330), rng.uniform(30, 60))

    def front(c, r, clear):
        for _ in range(50):
            snowflake(c, *free_spot(r, clear, 0, W, 0, H), r.uniform(3, 6))
    return Stage(440, front)


def floe(ctx, x, y, w):
    poly(ctx, [(x - w, y), (x - w * 0.6, y - w * 0.25), (x + w * 0.5, y - w * 0.3), (x + w, y), (x + w * 0.7, y + w * 0.18),
               (x - w * 0.8, y + w * 0.18)], "#f4f8ff", width=2.5)


def space(ctx, rng, mood):
    grad = cairo.RadialGradient(W * 0.5, H * 0.6, 50, W * 0.5, H * 0.5, 700)
    colours = {"night": ("#2b2d7c", "#0b0c2a"), "dusk": ("#5a2d82", "#160b30"), "day": ("#24448c", "#08102e")}
    inner, outer = colours.get(mood, colours["day"])
    grad.add_color_stop_rgb(0, *as_rgb(inner))
    grad.add_color_stop_rgb(1, *as_rgb(outer))
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(grad)
    ctx.fill()
    for _ in range(14):
        dot(ctx, rng.uniform(0, W), rng.uniform(0, H), rng.uniform(40, 90), rng.choice(["#8e7dff", "#ff7ac6", "#5ad1ff"]), 0.07)
    stars(ctx, rng, 0, 0, W, H, 520)
    planet(ctx, rng, rng.choice([90, 680]), rng.uniform(80, 140), rng.uniform(40, 60), rng.choice(["#ff9f6b", "#7ad7a5", "#f7d26c"]), ring=True)
    planet(ctx, rng, rng.uniform(250, 520), rng.choice([60, 460]), rng.uniform(16, 26), rng.choice(["#74c0fc", "#e599f7"]), ring=False)
    for _ in range(2):
        comet(ctx, rng.uniform(50, W - 50), rng.uniform(30, H - 30), rng.uniform(0, 2 * math.pi))

    def front(c, r, clear):
        for _ in range(22):
            sparkle(c, *free_spot(r, clear, 0, W, 0, H), r.uniform(4, 8), r.choice(["#ffffff", "#fff3a0", "#b8e6ff"]))
    return Stage(380, front)


def planet(ctx, rng, x, y, r, colour, ring=False):
    blob(ctx, x, y, r, r, colour, width=3,
         pattern=lambda c: [line(c, [(x - r, y + k), (x + r, y + k + 4)], shade(colour, 0.82), width=r * 0.12)
                            for k in range(int(-r), int(r), max(6, int(r * 0.35)))])
    if ring:
        ctx.new_path()
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(-0.35)
        ctx.scale(r * 1.7, r * 0.42)
        ctx.arc(0, 0, 1, 0.05, math.pi - 0.05)
        ctx.restore()
        set_colour(ctx, "#ffe8a3")
        ctx.set_line_width(r * 0.16)
        ctx.stroke()


def comet(ctx, x, y, angle):
    for k in range(6):
        dot(ctx, x - math.cos(angle) * k * 9, y - math.sin(angle) * k * 9, 5 - k * 0.6, "#fff3b0", 0.9 - k * 0.13)


def moon_surface(ctx, rng, mood):
    space(ctx, rng, mood)
    part(ctx, "#b9b3c9", lambda c: (c.move_to(-10, H), c.line_to(-10, 360), c.curve_to(200, 320, 520, 390, W + 10, 340),
                                    c.line_to(W + 10, H), c.close_path()), width=3)
    for _ in range(30):
        x, y, r = rng.uniform(0, W), rng.uniform(370, H), rng.uniform(10, 28)
        blob(ctx, x, y, r, r * 0.35, "#9791ab", width=2)
        blob(ctx, x, y + r * 0.08, r * 0.75, r * 0.22, "#857f99", outline=False)
    for _ in range(160):
        dot(ctx, rng.uniform(0, W), rng.uniform(340, H), rng.uniform(1.5, 3.5), rng.choice(["#a7a1b9", "#d2cde0"]))
    blob(ctx, rng.choice([110, 650]), 170, 46, 46, "#4dabf7", width=3,
         pattern=lambda c: [blob(c, rng.uniform(70, 700), rng.uniform(130, 210), 16, 10, "#69db7c", outline=False)
                            for _ in range(8)])

    def front(c, r, clear):
        for _ in range(12):
            sparkle(c, *free_spot(r, clear, 0, W, 0, 300), r.uniform(4, 7))
    return Stage(430, front)


def air(ctx, rng, mood):
    sky(ctx, rng, mood, 430, clouds=11, birds=6)
    fields(ctx, rng, 430, ["#9bd36f", "#e7c96a", "#7cc25a", "#c6e07a"])

    def front(c, r, clear):
        for _ in range(3):
            cloud(c, r, *free_spot(r, clear, 0, W, 300, 470), r.uniform(90, 140))
    return Stage(300, front)


BACKGROUNDS = {
    "meadow": meadow, "farm": farm, "garden": garden, "forest": forest, "jungle": jungle,
    "savanna": savanna, "snow": snow, "dinoland": dinoland, "fairy": fairy, "town": town,
    "railway": railway, "building_site": building_site, "underwater": underwater, "beach": beach,
    "seasurface": seasurface, "pond": pond, "arctic": arctic, "space": space,
    "moon_surface": moon_surface, "air": air,
}

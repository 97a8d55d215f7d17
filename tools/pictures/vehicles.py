"""Vehicles: car, police car, bus, fire engine, dump truck, tractor, train, excavator, airplane,
helicopter, hot-air balloon and sailboat. Same conventions as farm.py: wheels on y = 0, the
front on the left. Vehicles have a friendly face on the front or in the windows.
"""

import math

from paint import (blob, box, cheeks, dot, eyes, line, part, pattern_dots, pattern_stripes, poly,
                   rounded_rect_path, shade, smile, star_path, wheel)


def window(ctx, x, y, w, h, r=8, glass="#a5d8ff"):
    box(ctx, x, y, w, h, r, glass, width=4,
        pattern=lambda c: line(c, [(x + w * 0.2, y + h * 0.8), (x + w * 0.6, y + h * 0.15)], "#ffffff", width=w * 0.1))


def headlight(ctx, x, y, r=14):
    blob(ctx, x, y, r, r, "#fff3bf", width=4)
    dot(ctx, x - r * 0.3, y - r * 0.3, r * 0.3, "#ffffff")


def car(ctx, rng, look, paint_colour=None):
    paint_colour = paint_colour or ["#ff6b6b", "#4dabf7", "#ffd43b"][look % 3]
    part(ctx, paint_colour, lambda c: (c.move_to(-200, -50), c.line_to(-200, -120), c.curve_to(-190, -140, -150, -145, -110, -150),
                                       c.curve_to(-80, -230, 80, -240, 110, -150), c.curve_to(170, -145, 200, -140, 200, -100),
                                       c.line_to(200, -50), c.close_path()), pattern=pattern_dots(shade(paint_colour, 1.2), rng, 40, 4))
    window(ctx, -90, -205, 80, 55, 14)
    window(ctx, 5, -205, 80, 55, 14)
    eyes(ctx, -50, -178, 12, 30)
    smile(ctx, -50, -140, 16)
    headlight(ctx, -185, -105)
    box(ctx, 180, -110, 18, 20, 4, "#ff8787", width=3)
    box(ctx, -205, -70, 410, 20, 10, "#ced4da", width=4)
    line(ctx, [(20, -150), (20, -60)], shade(paint_colour, 0.6), width=4)
    box(ctx, 30, -120, 24, 8, 4, "#dee2e6", width=2)
    for x in (-120, 120):
        wheel(ctx, x, -40, 45)


def police_car(ctx, rng, look):
    car(ctx, rng, look, ["#f8f9fa", "#364fc7", "#343a40"][look % 3])
    box(ctx, -150, -118, 320, 34, 6, "#ffffff", width=3)
    for k in range(8):
        box(ctx, -140 + k * 38, -112, 18, 22, 2, "#1c3d8f", outline=False)
    box(ctx, -40, -250, 80, 22, 8, "#343a40")
    blob(ctx, -20, -262, 18, 14, "#ff6b6b", width=3)
    blob(ctx, 20, -262, 18, 14, "#4dabf7", width=3)
    for a in range(6):
        line(ctx, [(-20 + 24 * math.cos(a + 3.6), -262 + 24 * math.sin(a + 3.6)),
                   (-20 + 40 * math.cos(a + 3.6), -262 + 40 * math.sin(a + 3.6))], "#ffc9c9", width=4)
    part(ctx, "#ffd43b", lambda c: star_path(c, 110, -180, 20, 9), width=3)


def bus(ctx, rng, look):
    body = ["#fcc419", "#ff8787", "#69db7c"][look % 3]
    box(ctx, -230, -300, 460, 250, 30, body)
    box(ctx, -230, -130, 460, 26, 0, shade(body, 0.8), width=3)
    for k in range(4):
        window(ctx, -130 + k * 88, -270, 70, 70, 12)
        blob(ctx, -95 + k * 88, -222, 20, 22, ["#ffd8a8", "#f3d2b0", "#c68642", "#ffe3e3"][k], width=3)
        eyes(ctx, -95 + k * 88, -226, 4.5, 14)
        smile(ctx, -95 + k * 88, -212, 6, width=2.5)
    window(ctx, -215, -270, 70, 110, 14)
    eyes(ctx, -180, -230, 12, 34)
    smile(ctx, -180, -190, 16)
    box(ctx, -140, -180, 60, 120, 8, shade(body, 0.85),
        pattern=lambda c: line(c, [(-110, -175), (-110, -65)], shade(body, 0.5), width=4))
    headlight(ctx, -215, -90)
    box(ctx, -40, -180, 200, 36, 8, "#ffffff", width=3, pattern=pattern_stripes("#4dabf7", 24, 8, 0.5))
    for x in (-140, 140):
        wheel(ctx, x, -45, 45)


def fire_engine(ctx, rng, look):
    red = ["#e03131", "#f03e3e", "#c92a2a"][look % 3]
    box(ctx, -240, -260, 180, 210, 24, red)
    box(ctx, -70, -190, 310, 140, 12, red)
    window(ctx, -220, -240, 120, 80, 16)
    eyes(ctx, -160, -210, 12, 36)
    smile(ctx, -160, -176, 16)
    for k in range(5):
        box(ctx, -50 + k * 56, -170, 44, 60, 6, shade(red, 0.8), width=3,
            pattern=lambda c, k=k: line(c, [(-40 + k * 56, -150), (-16 + k * 56, -150)], "#dee2e6", width=4))
    box(ctx, -240, -110, 480, 22, 6, "#dee2e6", width=3)
    line(ctx, [(-60, -230), (230, -250)], "#adb5bd", width=22)
    for k in range(9):
        line(ctx, [(-50 + k * 32, -218 - k * 2), (-50 + k * 32, -240 - k * 2)], "#868e96", width=5)
    line(ctx, [(-60, -230), (230, -250)], "#495057", width=3)
    box(ctx, -190, -290, 80, 26, 8, "#4dabf7")
    blob(ctx, -150, -300, 20, 14, "#74c0fc", width=3)
    blob(ctx, 180, -140, 34, 34, "#dee2e6", pattern=lambda c: [line(c, [(150, y), (215, y)], "#868e96", width=4)
                                                              for y in range(-170, -100, 10)])
    headlight(ctx, -225, -80)
    for x in (-150, 40, 160):
        wheel(ctx, x, -45, 45)


def dump_truck(ctx, rng, look):
    body = ["#fab005", "#fd7e14", "#40c057"][look % 3]
    poly(ctx, [(-40, -130), (-60, -280), (240, -300), (230, -130)], "#868e96", width=5,
         pattern=lambda c: [line(c, [(x, -300), (x - 10, -130)], "#6c757d", width=5) for x in range(-20, 240, 40)])
    for k in range(9):
        blob(ctx, -30 + k * 32, -290 - (k % 3) * 12, 26, 22, "#b08968", width=3)
    box(ctx, -230, -250, 170, 160, 24, body)
    window(ctx, -210, -230, 120, 70, 14)
    eyes(ctx, -150, -205, 11, 34)
    smile(ctx, -150, -175, 16)
    box(ctx, -240, -130, 480, 50, 10, body, pattern=pattern_stripes("#343a40", 40, 14, 0.8))
    headlight(ctx, -225, -100)
    for x in (-150, 100, 190):
        wheel(ctx, x, -50, 50)


def tractor(ctx, rng, look):
    body = ["#2f9e44", "#e03131", "#1c7ed6"][look % 3]
    box(ctx, -230, -190, 220, 110, 20, body, pattern=pattern_stripes(shade(body, 0.8), 26, 6, 0.0))
    box(ctx, -20, -330, 200, 250, 16, body)
    window(ctx, 5, -305, 150, 120, 14)
    blob(ctx, 80, -250, 40, 42, "#f3d2b0", width=3)
    part(ctx, "#fab005", lambda c: rounded_rect_path(c, 30, -310, 100, 26, 12), width=3)
    eyes(ctx, 80, -254, 7, 26)
    smile(ctx, 80, -232, 12)
    box(ctx, -180, -240, 24, 60, 6, "#495057")
    for k in range(3):
        dot(ctx, -168 - k * 8, -260 - k * 26, 10 + k * 5, "#ced4da", 0.8)
    eyes(ctx, -160, -150, 12, 40)
    smile(ctx, -160, -112, 18)
    wheel(ctx, -170, -55, 55, hub="#ffd43b")
    wheel(ctx, 110, -95, 95, hub="#ffd43b")
    for k in range(12):
        a = k * math.pi / 6
        dot(ctx, 110 + 82 * math.cos(a), -95 + 82 * math.sin(a), 7, "#495057")


def train(ctx, rng, look):
    body = ["#e03131", "#1c7ed6", "#2f9e44"][look % 3]
    box(ctx, -250, -200, 230, 150, 16, body, pattern=pattern_dots(shade(body, 1.25), rng, 34, 5))
    box(ctx, -20, -290, 160, 240, 14, shade(body, 0.85))
    window(ctx, 5, -270, 110, 80, 12)
    blob(ctx, 60, -230, 30, 32, "#f3d2b0", width=3)
    eyes(ctx, 60, -236, 5, 18)
    smile(ctx, 60, -220, 9)
    box(ctx, -30, -305, 180, 24, 8, "#343a40")
    part(ctx, "#343a40", lambda c: (c.move_to(-200, -200), c.line_to(-210, -280), c.line_to(-140, -280), c.line_to(-150, -200),
                                    c.close_path()))
    for k, r in enumerate((20, 28, 36)):
        blob(ctx, -190 + k * 40, -310 - k * 30, r, r * 0.8, "#f1f3f5", width=3)
    blob(ctx, -250, -125, 40, 60, "#ffd43b")
    eyes(ctx, -250, -140, 9, 26)
    smile(ctx, -250, -110, 12)
    poly(ctx, [(-265, -60), (-300, -20), (-230, -20)], "#868e96", width=4)
    box(ctx, 150, -200, 120, 150, 10, "#ffd43b", pattern=pattern_stripes("#fab005", 20, 6, 0.0))
    box(ctx, 140, -120, 14, 20, 4, "#495057")
    for x in (-200, -100, 50, 180, 240):
        wheel(ctx, x, -38, 38 if x > 150 else 42)
    line(ctx, [(-200, -38), (50, -38)], "#868e96", width=8)


def excavator(ctx, rng, look):
    body = ["#fab005", "#ff922b", "#fcc419"][look % 3]
    box(ctx, -220, -90, 360, 70, 35, "#495057", pattern=lambda c: [line(c, [(x, -90), (x + 10, -20)], "#343a40", width=8)
                                                                  for x in range(-210, 140, 26)])
    for x in (-180, -100, -20, 60, 110):
        blob(ctx, x, -55, 22, 22, "#adb5bd", width=3)
    box(ctx, -190, -200, 300, 110, 14, body, pattern=pattern_stripes("#343a40", 30, 10, 0.8))
    box(ctx, -10, -300, 130, 110, 14, body)
    window(ctx, 10, -285, 90, 80, 12)
    eyes(ctx, 55, -260, 9, 32)
    smile(ctx, 55, -230, 14)
    line(ctx, [(-120, -190), (-200, -320), (-290, -200)], shade(body, 0.45), width=40)
    line(ctx, [(-120, -190), (-200, -320), (-290, -200)], body, width=30)
    part(ctx, "#868e96", lambda c: (c.move_to(-300, -210), c.line_to(-330, -150), c.line_to(-300, -110), c.line_to(-240, -140),
                                    c.line_to(-270, -210), c.close_path()))
    for k in range(4):
        poly(ctx, [(-320 + k * 18, -120), (-314 + k * 18, -100), (-306 + k * 18, -120)], "#868e96", width=3)


def airplane(ctx, rng, look):
    body = ["#ffffff", "#ffd43b", "#ff8787"][look % 3]
    trim = ["#e03131", "#1c7ed6", "#5f3dc4"][look % 3]
    poly(ctx, [(-40, -150), (60, -60), (120, -60), (60, -150)], shade(trim, 0.85), width=5)
    poly(ctx, [(180, -170), (240, -280), (280, -280), (250, -160)], trim, width=5)
    part(ctx, body, lambda c: (c.move_to(-250, -160), c.curve_to(-250, -220, -200, -220, -150, -220), c.line_to(230, -200),
                               c.curve_to(270, -190, 270, -150, 230, -140), c.line_to(-150, -120),
                               c.curve_to(-210, -120, -250, -130, -250, -160), c.close_path()),
         pattern=pattern_stripes(trim, 1000, 14, 1.57))
    box(ctx, -150, -172, 380, 14, 6, trim, outline=False)
    for k in range(6):
        blob(ctx, -100 + k * 50, -190, 12, 12, "#a5d8ff", width=3)
    window(ctx, -235, -205, 50, 32, 12)
    eyes(ctx, -210, -192, 6, 20)
    smile(ctx, -215, -150, 18)
    poly(ctx, [(-40, -190), (60, -300), (120, -300), (60, -190)], trim, width=5)
    blob(ctx, -255, -160, 10, 36, "#adb5bd", width=3)
    for k in range(5):
        blob(ctx, 300 + k * 30, -170 + math.sin(k) * 10, 14 - k, 12 - k, "#ffffff", width=2)


def helicopter(ctx, rng, look):
    body = ["#51cf66", "#ff922b", "#4dabf7"][look % 3]
    box(ctx, 60, -200, 230, 40, 20, body)
    poly(ctx, [(270, -240), (300, -250), (310, -170), (280, -170)], shade(body, 0.85), width=4)
    blob(ctx, 300, -210, 30, 30, "#dee2e6", width=3, pattern=lambda c: line(c, [(270, -210), (330, -210)], "#495057", width=6))
    blob(ctx, -20, -190, 150, 110, body, pattern=pattern_dots(shade(body, 1.25), rng, 36, 6))
    part(ctx, "#a5d8ff", lambda c: (c.move_to(-160, -200), c.curve_to(-150, -280, -60, -300, -30, -280), c.line_to(-30, -190),
                                    c.close_path()), width=4)
    eyes(ctx, -90, -240, 12, 40)
    smile(ctx, -110, -150, 22)
    box(ctx, -20, -330, 40, 40, 8, "#495057")
    box(ctx, -280, -348, 560, 16, 8, "#495057")
    for x in (-80, 60):
        line(ctx, [(x, -90), (x - 10, -40)], "#495057", width=8)
    box(ctx, -160, -50, 300, 16, 8, "#495057")


def balloon(ctx, rng, look):
    colours = [["#ff6b6b", "#ffd43b"], ["#4dabf7", "#ffffff"], ["#b197fc", "#69db7c"]][look % 3]
    for side in (-1, 1):
        line(ctx, [(side * 60, -170), (side * 40, -70)], "#7a5230", width=4)
    for k in range(9):
        x0 = -200 + k * 400 / 9
        part(ctx, colours[k % 2], lambda c, x0=x0: (c.move_to(0, -170), c.curve_to(x0 * 0.6, -190, x0 * 1.1, -330, x0 * 0.95, -420),
                                                   c.curve_to(x0 * 0.6, -520, (x0 + 44) * 0.6, -520, (x0 + 44) * 0.95, -420),
                                                   c.curve_to((x0 + 44) * 1.1, -330, (x0 + 44) * 0.6, -190, 0, -170),
                                                   c.close_path()), width=3)
    balloon_face(ctx, 0, -380)
    box(ctx, -55, -80, 110, 75, 10, "#c68642", pattern=lambda c: [line(c, [(x, -80), (x + 20, -5)], "#a0522d", width=4)
                                                                 for x in range(-60, 60, 16)])
    for k in range(3):
        blob(ctx, -28 + k * 28, -96, 16, 18, ["#ffd8a8", "#c68642", "#f3d2b0"][k], width=3)
        eyes(ctx, -28 + k * 28, -100, 3.5, 11)


def balloon_face(ctx, x, y):
    eyes(ctx, x, y - 10, 18, 70)
    smile(ctx, x, y + 34, 34)
    cheeks(ctx, x, y + 20, 120, 14)


def sailboat(ctx, rng, look):
    sail, hull = [("#ffffff", "#e03131"), ("#ffe066", "#1c7ed6"), ("#ffc9de", "#7048e8")][look % 3]
    line(ctx, [(0, -70), (0, -400)], "#7a5230", width=12)
    poly(ctx, [(10, -390), (170, -110), (10, -100)], sail, width=5, pattern=pattern_stripes(shade(hull, 1.2), 50, 18, 0.0))
    poly(ctx, [(-10, -350), (-150, -110), (-10, -100)], shade(sail, 0.95), width=5)
    poly(ctx, [(0, -400), (60, -385), (0, -370)], "#ffd43b", width=3)
    part(ctx, hull, lambda c: (c.move_to(-210, -100), c.line_to(210, -100), c.curve_to(180, -30, 120, 0, 60, 0), c.line_to(-120, 0),
                               c.curve_to(-170, -20, -200, -60, -210, -100), c.close_path()),
         pattern=pattern_stripes("#ffffff", 1000, 10, 1.57))
    for k in range(3):
        blob(ctx, -110 + k * 80, -55, 16, 16, "#ffffff", width=4)
        blob(ctx, -110 + k * 80, -55, 10, 10, "#74c0fc", outline=False)
    eyes(ctx, 120, -64, 9, 30)
    smile(ctx, 120, -35, 14)

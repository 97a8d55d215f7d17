"""The three characters of the rate-the-app prompt, each a two-frame image sheet.

Sections: the unicorn (every day of the year); the Halloween cat; the Christmas
gift-bringer; the sheets. Frames sit side by side from the left, each at the frame size the
prompt cuts them with, and each character stands on the frame's bottom edge, turned a little
to the left, where its speech bubble grows. The second frame differs by a blink and a small
movement, so the 600 ms alternation looks alive.
"""

import functools
import math


from canvas import Asset
from figures import OUTLINE, blush, ellipse, eye, ground_shadow, part, smile, sparkle
from style import circle, heart, rgb, shade

BUTTONS = "Resource/Images/Buttons/"


# --- the unicorn (frames of 256 x 242) -----------------------------------------------------

UNICORN_WHITE = rgb("#fbf4ff")
MANE = [rgb("#ff7eb6"), rgb("#ffb35c"), rgb("#ffe066"), rgb("#7fd8a6"), rgb("#7cc4ff"),
        rgb("#b28cff")]


def _curl(ctx, cx, cy, r, colour):
    part(ctx, lambda c: circle(c, cx, cy, r), colour, line=3.2)


def unicorn(ctx, frame):
    bob = 3 if frame else 0
    ground_shadow(ctx, 150, 232, 92, 9)
    # Tail: rainbow curls behind the body, swished up in the second frame.
    lift = -10 if frame else 0
    for i, (dx, dy, r) in enumerate([(210, 132, 16), (224, 146 + lift * 0.3, 15),
                                     (232, 163 + lift * 0.6, 14), (230, 181 + lift, 13),
                                     (220, 195 + lift * 1.2, 11)]):
        _curl(ctx, dx, dy, r, MANE[i % len(MANE)])
    # Legs (the far pair a shade darker), then the body.
    for x, far in ((112, True), (178, True), (94, False), (162, False)):
        colour = shade(UNICORN_WHITE, 0.9) if far else UNICORN_WHITE
        raise_ = 10 if (frame and x == 94) else 0
        part(ctx, functools.partial(_leg, x, 170, 232 - raise_), colour)
        part(ctx, functools.partial(_hoof, x, 232 - raise_), rgb("#c9a0ff"))
    part(ctx, lambda c: ellipse(c, 148, 158, 74, 46), UNICORN_WHITE)
    _unicorn_head(ctx, bob, frame)


def _leg(x, y0, y1, ctx):
    ctx.new_sub_path()
    ctx.move_to(x - 12, y0)
    ctx.line_to(x - 11, y1 - 10)
    ctx.line_to(x + 11, y1 - 10)
    ctx.line_to(x + 12, y0)
    ctx.close_path()


def _hoof(x, y1, ctx):
    ctx.new_sub_path()
    ctx.move_to(x - 12, y1 - 12)
    ctx.line_to(x + 12, y1 - 12)
    ctx.line_to(x + 13, y1 - 2)
    ctx.arc(x + 9, y1 - 2, 4, 0, math.pi / 2)
    ctx.line_to(x - 9, y1 + 2)
    ctx.arc(x - 9, y1 - 2, 4, math.pi / 2, math.pi)
    ctx.close_path()


def _unicorn_head(ctx, bob, frame):
    hx, hy = 84, 98 + bob
    # Neck joins the head to the body.
    def neck(c):
        c.move_to(96, hy + 20)
        c.curve_to(100, hy + 60, 110, 140, 130, 150)
        c.line_to(150, 124)
        c.curve_to(134, 110, 126, hy + 10, 118, hy - 10)
        c.close_path()
    part(ctx, neck, UNICORN_WHITE)
    # Mane down the back of the head and neck.
    for i, (dx, dy, r) in enumerate([(112, hy - 40, 17), (128, hy - 22, 17), (136, hy, 16),
                                     (140, hy + 22, 15), (142, hy + 42, 13)]):
        _curl(ctx, dx, dy, r, MANE[i])
    part(ctx, lambda c: ellipse(c, hx, hy, 50, 44), UNICORN_WHITE)
    part(ctx, lambda c: ellipse(c, hx - 30, hy + 22, 30, 22, -0.2), rgb("#ffe3f0"))
    for nx in (-44, -30):
        ellipse(ctx, hx + nx, hy + 20, 3.2, 4.5)
        ctx.set_source_rgb(*OUTLINE)
        ctx.fill()
    # Ear and horn on top of the head.
    def ear(c):
        c.move_to(hx + 12, hy - 34)
        c.curve_to(hx + 14, hy - 62, hx + 26, hy - 72, hx + 30, hy - 74)
        c.curve_to(hx + 36, hy - 60, hx + 34, hy - 44, hx + 30, hy - 30)
        c.close_path()
    part(ctx, ear, UNICORN_WHITE)
    _horn(ctx, hx - 6, hy - 36)
    # Front lock of the mane over the forehead.
    _curl(ctx, hx + 8, hy - 38, 13, MANE[5])
    eye(ctx, hx - 4, hy - 4, 11, open_=(frame == 0))
    blush(ctx, hx + 14, hy + 14, 11)
    smile(ctx, hx - 30, hy + 32, 16, open_mouth=(frame == 1))
    for (sx, sy, r) in ([(30, 30, 9), (70, 18, 6), (16, 70, 5)] if frame == 0
                        else [(40, 22, 7), (20, 50, 9), (64, 10, 5)]):
        sparkle(ctx, sx, sy + bob, r)


def _horn(ctx, bx, by):
    tip = (bx - 16, by - 46)

    def horn(c):
        c.move_to(bx - 10, by + 2)
        c.line_to(*tip)
        c.line_to(bx + 10, by - 2)
        c.close_path()
    part(ctx, horn, rgb("#ffd34d"), line=3.2)
    ctx.set_source_rgb(*shade(rgb("#ffd34d"), 0.6))
    ctx.set_line_width(2)
    for t in (0.3, 0.55, 0.78):
        ax, ay = bx - 10 + (tip[0] - bx + 10) * t, by + 2 + (tip[1] - by - 2) * t
        cx, cy = bx + 10 + (tip[0] - bx - 10) * t, by - 2 + (tip[1] - by + 2) * t
        ctx.move_to(ax, ay)
        ctx.line_to(cx, cy - 3)
    ctx.stroke()


# --- the Halloween cat (frames of 208 x 256) -----------------------------------------------

CAT = rgb("#4a3a6e")
PUMPKIN = rgb("#ff8c1a")


def cat(ctx, frame):
    ground_shadow(ctx, 112, 246, 84, 8)
    # Tail curling up on the right, to the other side in the second frame.
    def tail(c):
        sway = 14 if frame else 0
        c.move_to(150, 232)
        c.curve_to(200, 230, 196, 170 - sway, 178 + sway, 146)
        c.curve_to(172 + sway, 138, 164 + sway, 146, 170 + sway * 0.6, 156)
        c.curve_to(182, 178, 178, 214, 146, 214)
        c.close_path()
    part(ctx, tail, CAT)
    part(ctx, lambda c: ellipse(c, 118, 200, 58, 48), CAT)
    part(ctx, lambda c: ellipse(c, 112, 212, 30, 30), rgb("#8f7fc0"))
    for px in (92, 132):
        part(ctx, lambda c, px=px: ellipse(c, px, 240, 17, 10), CAT)
    _cat_head(ctx, frame)
    _pumpkin(ctx, 46, 218, frame)


def _cat_head(ctx, frame):
    hx, hy = 104, 122 + (2 if frame else 0)
    for side in (-1, 1):
        def ear(c, side=side):
            c.move_to(hx + side * 18, hy - 38)
            c.line_to(hx + side * 46, hy - 70)
            c.line_to(hx + side * 50, hy - 18)
            c.close_path()
        part(ctx, ear, CAT)
        def inner(c, side=side):
            c.move_to(hx + side * 26, hy - 36)
            c.line_to(hx + side * 43, hy - 56)
            c.line_to(hx + side * 45, hy - 28)
            c.close_path()
        ctx.set_source_rgb(*rgb("#ff9ccc"))
        inner(ctx)
        ctx.fill()
    part(ctx, lambda c: ellipse(c, hx, hy, 58, 48), CAT)
    green = rgb("#b6f25a")
    eye(ctx, hx - 22, hy - 4, 14, open_=(frame == 0), iris=green)
    eye(ctx, hx + 22, hy - 4, 14, open_=(frame == 0), iris=green)
    blush(ctx, hx - 38, hy + 16, 10)
    blush(ctx, hx + 38, hy + 16, 10)
    heart(ctx, hx, hy + 12, 10)
    ctx.set_source_rgb(*rgb("#ff8cc6"))
    ctx.fill()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2.5)
    ctx.move_to(hx - 10, hy + 22)
    ctx.curve_to(hx - 5, hy + 28, hx, hy + 24, hx, hy + 20)
    ctx.curve_to(hx, hy + 24, hx + 5, hy + 28, hx + 10, hy + 22)
    ctx.stroke()
    ctx.set_source_rgb(*rgb("#e8e0ff"))
    ctx.set_line_width(2)
    for side in (-1, 1):
        for dy in (-4, 4):
            ctx.move_to(hx + side * 30, hy + 16 + dy)
            ctx.line_to(hx + side * 56, hy + 12 + dy * 2)
    ctx.stroke()
    _witch_hat(ctx, hx - 4, hy - 44, frame)


def _witch_hat(ctx, x, y, frame):
    tilt = -0.18 if frame == 0 else -0.1

    def hat(c):
        c.save()
        c.translate(x, y)
        c.rotate(tilt)
        c.move_to(-26, 0)
        c.curve_to(-14, -30, -8, -58, 14, -74)
        c.curve_to(6, -52, 14, -26, 26, 0)
        c.close_path()
        c.restore()

    def brim(c):
        ellipse(c, x, y, 46, 10, tilt)
    part(ctx, brim, rgb("#7b3fc4"))
    part(ctx, hat, rgb("#7b3fc4"))
    ctx.save()
    ctx.translate(x, y)
    ctx.rotate(tilt)
    ctx.rectangle(-23, -12, 46, 9)
    ctx.set_source_rgb(*PUMPKIN)
    ctx.fill()
    ctx.restore()
    sparkle(ctx, x + 10, y - 40, 6)


def _pumpkin(ctx, cx, cy, frame):
    for dx, w in ((-16, 18), (16, 18), (0, 22)):
        part(ctx, lambda c, dx=dx, w=w: ellipse(c, cx + dx, cy, w, 26), PUMPKIN)
    part(ctx, lambda c: ellipse(c, cx + 2, cy - 28, 5, 8, 0.4), rgb("#5c9b3a"), line=3)
    glow = rgb("#fff06a") if frame else rgb("#ffd23d")
    ctx.set_source_rgb(*glow)
    for sx in (-1, 1):
        ctx.move_to(cx + sx * 8, cy - 12)
        ctx.line_to(cx + sx * 15, cy - 2)
        ctx.line_to(cx + sx * 2, cy - 2)
        ctx.close_path()
    ctx.move_to(cx - 14, cy + 6)
    ctx.curve_to(cx - 6, cy + 18, cx + 6, cy + 18, cx + 14, cy + 6)
    ctx.close_path()
    ctx.fill()


# --- the Christmas gift-bringer (frames of 173 x 256) --------------------------------------

SUIT = rgb("#e5383b")
FUR = rgb("#fffaf3")
SKIN = rgb("#ffd2b0")


def gift_bringer(ctx, frame):
    ground_shadow(ctx, 88, 248, 70, 7)
    for bx in (62, 112):
        part(ctx, lambda c, bx=bx: _boot(c, bx), rgb("#3a2a3e"))
    # Waving arm behind the body in the second frame; the other holds a present.
    if frame:
        part(ctx, lambda c: _arm_up(c), SUIT)
        part(ctx, lambda c: circle(c, 150, 92, 12), rgb("#5bbf5a"))
    part(ctx, lambda c: ellipse(c, 87, 186, 62, 58), SUIT)
    ctx.set_source_rgb(*rgb("#2d2233"))
    ctx.rectangle(27, 196, 120, 15)
    ctx.fill()
    part(ctx, lambda c: c.rectangle(76, 194, 22, 19), rgb("#ffd34d"), line=3)
    part(ctx, lambda c: c.rectangle(80, 128, 14, 68), FUR, line=3)
    if not frame:
        part(ctx, lambda c: _arm_down(c, 1), SUIT)
        part(ctx, lambda c: circle(c, 150, 196, 12), rgb("#5bbf5a"))
    _present(ctx, 28, 200, frame)
    part(ctx, lambda c: _arm_down(c, -1), SUIT)
    _gift_bringer_head(ctx, frame)


def _boot(ctx, bx):
    ctx.new_sub_path()
    ctx.move_to(bx - 16, 222)
    ctx.line_to(bx + 14, 222)
    ctx.curve_to(bx + 26, 234, bx + 26, 248, bx + 12, 248)
    ctx.line_to(bx - 16, 248)
    ctx.close_path()


def _arm_down(ctx, side):
    x = 87 + side * 56
    ctx.move_to(87 + side * 40, 140)
    ctx.curve_to(x + side * 14, 150, x + side * 14, 180, x + side * 6, 196)
    ctx.line_to(x - side * 12, 190)
    ctx.curve_to(x - side * 6, 176, x - side * 12, 160, 87 + side * 30, 162)
    ctx.close_path()


def _arm_up(ctx):
    ctx.move_to(118, 150)
    ctx.curve_to(140, 140, 148, 118, 146, 100)
    ctx.line_to(160, 98)
    ctx.curve_to(164, 124, 150, 156, 128, 170)
    ctx.close_path()


def _present(ctx, cx, cy, frame):
    y = cy - (4 if frame else 0)
    part(ctx, lambda c: c.rectangle(cx - 20, y - 18, 40, 36), rgb("#4aa8ff"))
    ctx.set_source_rgb(*rgb("#ffd34d"))
    ctx.rectangle(cx - 4, y - 18, 8, 36)
    ctx.rectangle(cx - 20, y - 4, 40, 8)
    ctx.fill()
    for side in (-1, 1):
        part(ctx, lambda c, side=side: ellipse(c, cx + side * 8, y - 24, 9, 6, side * 0.5),
             rgb("#ffd34d"), line=2.5)


def _gift_bringer_head(ctx, frame):
    hx, hy = 86, 92
    # Beard first, then the face over its top, then the moustache.
    def beard(c):
        c.move_to(hx - 44, hy - 4)
        c.curve_to(hx - 50, hy + 50, hx - 20, hy + 66, hx, hy + 70)
        c.curve_to(hx + 20, hy + 66, hx + 50, hy + 50, hx + 44, hy - 4)
        c.close_path()
    part(ctx, beard, FUR)
    part(ctx, lambda c: ellipse(c, hx, hy - 4, 36, 32), SKIN)
    eye(ctx, hx - 14, hy - 10, 8, open_=(frame == 0))
    eye(ctx, hx + 14, hy - 10, 8, open_=(frame == 0))
    blush(ctx, hx - 24, hy + 6, 9)
    blush(ctx, hx + 24, hy + 6, 9)
    for side in (-1, 1):
        part(ctx, lambda c, side=side: ellipse(c, hx + side * 15, hy + 16, 17, 9, side * 0.25),
             FUR, line=3)
    part(ctx, lambda c: circle(c, hx, hy + 8, 7), rgb("#ff9d8a"), line=3)
    smile(ctx, hx, hy + 30, 14, open_mouth=(frame == 1))
    # Hat with its fur rim and a bobble that swings between the frames.
    tip = (hx + 52, hy - 52) if frame == 0 else (hx + 56, hy - 44)

    def hat(c):
        c.move_to(hx - 40, hy - 26)
        c.curve_to(hx - 30, hy - 78, hx + 20, hy - 84, tip[0], tip[1])
        c.curve_to(hx + 30, hy - 60, hx + 40, hy - 40, hx + 40, hy - 26)
        c.close_path()
    part(ctx, hat, SUIT)
    part(ctx, lambda c: _rim(c, hx, hy - 28), FUR)
    part(ctx, lambda c: circle(c, tip[0], tip[1], 11), FUR)


def _rim(ctx, cx, cy):
    ctx.new_sub_path()
    ctx.arc(cx - 34, cy, 9, math.pi / 2, 1.5 * math.pi)
    ctx.arc(cx + 34, cy, 9, 1.5 * math.pi, math.pi / 2)
    ctx.close_path()


# --- the sheets ----------------------------------------------------------------------------

def _sheet(draw_frame, frame_w, frame_h, ctx, w, h):
    for frame in range(2):
        ctx.save()
        ctx.rectangle(frame * frame_w, 0, frame_w, frame_h)
        ctx.clip()
        ctx.translate(frame * frame_w, 0)
        draw_frame(ctx, frame)
        ctx.restore()


def _sheet_asset(name, draw_frame, frame_w, frame_h):
    return Asset(BUTTONS + name, 2 * frame_w, frame_h,
                 functools.partial(_sheet, draw_frame, frame_w, frame_h))


ASSETS = [
    _sheet_asset("fairytale_unicorn_256.png", unicorn, 256, 242),
    _sheet_asset("halloween_cat_256.png", cat, 208, 256),
    _sheet_asset("winter_santa_256.png", gift_bringer, 173, 256),
]
